// Internal: shader programs, buffers, texture upload, render targets and draw calls in GLES2.
#include "platform/display/detail/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/detail/TextureRoot.h"

namespace platform::display::detail {
namespace {

// Premultiplied alpha throughout: the copy on the GPU is premultiplied, the kept one is not.
// (c * a + 128 + ((c * a + 128) >> 8)) >> 8 is (c * a + 127) / 255 for every c and a.
void PremultiplyRgba8(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
  // The count is in bytes, not pixels, and must be a multiple of four.
  for (std::size_t i = 0; i < count; i += 4) {
    unsigned a = from[i + 3];
    for (int k = 0; k < 3; ++k) {
      // For c = 200 and a = 128, x is 25728 and the result is 100, the rounded value of 100.39.
      unsigned x = from[i + k] * a + 128;
      to[i + k] = static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
    }
    to[i + 3] = static_cast<std::uint8_t>(a);
  }
}

void PremultiplyRgba4444(const std::uint16_t* from, std::uint16_t* to, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Alpha sits in the lowest four bits, the order GL_UNSIGNED_SHORT_4_4_4_4 reads. Adding 7
    // before dividing by 15 rounds to nearest: 0xF808 becomes 0x8408.
    unsigned v = from[i], a = v & 15;
    auto pm = [a](unsigned c) { return (c * a + 7) / 15; };
    to[i] = static_cast<std::uint16_t>((pm((v >> 12) & 15) << 12) | (pm((v >> 8) & 15) << 8) |
                                       (pm((v >> 4) & 15) << 4) | a);
  }
}

// Makes the bound texture's storage, then fills it a band of rows at a time through one buffer of
// a few hundred kilobytes, so a large texture costs no second copy of its pixels.
template <class T, class Convert>
void UploadInBands(const T* pixels, int width, int height, int perPixel, GLenum type, Convert convert) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, type, nullptr);
  // A row is counted in elements of T, so perPixel is 4 for bytes and 1 for packed shorts. Width
  // and height must be at least 1, because the next line divides by the row and clamps to the
  // height.
  const std::size_t row = static_cast<std::size_t>(width) * perPixel;
  // A 1024 pixel wide RGBA8 texture has rows of 4096 bytes, so 64 rows fit in a band. The clamp
  // keeps at least one row for very wide textures and makes no band taller than the texture.
  const int rows = std::clamp(static_cast<int>((256 * 1024 / sizeof(T)) / row), 1, height);
  std::vector<T> band(row * rows);
  for (int y = 0; y < height; y += rows) {
    // The last band may be shorter: 100 rows in bands of 64 go up as 64 and 36.
    const int n = std::min(rows, height - y);
    convert(pixels + row * y, band.data(), row * n);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, n, GL_RGBA, type, band.data());
  }
}
// uProj holds the scale in xy and the offset in zw, which is how SetTarget fills projection. All
// fragment shaders are linked with this one.
const char* VERTEX_SHADER = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
})";

// The order must follow the Program enum, because EnsureReady links entry i for program i. The two
// mask shaders discard fragments below half alpha, and a discarded fragment leaves the stencil
// unchanged, so a mask takes the shape of its picture.
const char* FRAGMENT_SHADERS[] = {
    // Colored
    "precision mediump float; varying vec4 vColor; void main() { gl_FragColor = vColor; }",
    // Textured
    "precision mediump float; varying vec2 vUv; varying vec4 vColor; uniform sampler2D uTex;"
    "void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }",
    // ColoredMask
    "precision mediump float; varying vec4 vColor;"
    "void main() { if (vColor.a < 0.5) discard; gl_FragColor = vColor; }",
    // TexturedMask
    "precision mediump float; varying vec2 vUv; varying vec4 vColor; uniform sampler2D uTex;"
    "void main() { vec4 c = texture2D(uTex, vUv) * vColor; if (c.a < 0.5) discard; gl_FragColor = c; }",
    // ColorMatrix: on straight colour, premultiplied again afterwards.
    "precision mediump float; varying vec2 vUv; varying vec4 vColor; uniform sampler2D uTex;"
    "uniform mat4 uMatrix; uniform vec4 uOffset;"
    "void main() { vec4 c = texture2D(uTex, vUv); if (c.a > 0.0) c.rgb /= c.a;"
    "  vec4 r = clamp(uMatrix * c + uOffset, 0.0, 1.0); r.rgb *= r.a; gl_FragColor = r * vColor.a; }",
    // Blur: 15 taps along uStep.
    "precision mediump float; varying vec2 vUv; varying vec4 vColor; uniform sampler2D uTex;"
    "uniform vec2 uStep; uniform float uW[8];"
    "void main() { vec4 sum = texture2D(uTex, vUv) * uW[0];"
    "  for (int i = 1; i < 8; i++) { vec2 o = uStep * float(i);"
    "    sum += (texture2D(uTex, vUv + o) + texture2D(uTex, vUv - o)) * uW[i]; }"
    "  gl_FragColor = sum * vColor.a; }",
    // UniformColor: the texture's alpha in one colour.
    "precision mediump float; varying vec2 vUv; varying vec4 vColor; uniform sampler2D uTex;"
    "uniform vec4 uColor;"
    "void main() { gl_FragColor = clamp(uColor * texture2D(uTex, vUv).a, 0.0, 1.0) * vColor.a; }",
};

GLuint Compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  // A failure is only traced and the shader name is still returned; the link then fails and is
  // traced as well.
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    core::Trace(std::string("display: shader does not compile: ") + log);
  }
  return s;
}

GLuint Link(const char* fragment) {
  GLuint p = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Attribute locations take effect at the next link, so they are bound before it. Using the same
  // three slots for each program lets BindVertexLayout serve them all.
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aUv");
  glBindAttribLocation(p, 2, "aColor");
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; GL frees it when the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) core::Trace("display: shader program does not link");
  return p;
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

void ApplyBlend(BlendMode mode) {
  glEnable(GL_BLEND);
  // The factors expect premultiplied source colours, so the source is not multiplied by its alpha
  // again. None keeps blending enabled but replaces the destination. Erase ignores the source
  // colour: a source alpha of 0.25 leaves 75% of what was there.
  switch (mode) {
    case BlendMode::None: glBlendFunc(GL_ONE, GL_ZERO); break;
    case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
    case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
  }
}

// The layout of `Vertex` in the bound array buffer: position, texture coordinates, colour.
void BindVertexLayout() {
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // The last argument is a byte offset into the buffer bound at the time of the call, so the array
  // buffer must be bound before this function runs. The colour is normalised: byte 255 arrives in
  // the shader as 1.0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(16));
}

// Drivers that compile a program's code for the state of its first draw (llvmpipe does) do it
// here rather than in the middle of a frame: plain and textured, normal blending, into the
// default framebuffer and into a texture as a render target does. Three vertices at one point
// cover no pixel.
void WarmUp(const std::array<GLuint, static_cast<int>(Program::Count)>& programs) {
  GLuint buffer = 0, textures[2] = {}, framebuffer = 0;
  const Vertex none[3] = {};
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
  BindVertexLayout();
  glGenTextures(2, textures);
  for (GLuint t : textures) {
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A side of 3 is not a power of two, which GLES2 can sample only with clamped edges and no
    // mipmaps, as set above.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // One texture is the target and the other is sampled, so no draw reads the texture it writes to.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures[0]);
  ApplyBlend(BlendMode::Normal);
  // The default framebuffer comes last and so stays bound when the temporary objects are deleted.
  for (GLuint target : {framebuffer, 0u}) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    for (Program program : {Program::Colored, Program::Textured}) {
      GLuint p = programs[static_cast<int>(program)];
      glUseProgram(p);
      if (program == Program::Textured) glUniform1i(glGetUniformLocation(p, "uTex"), 0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(2, textures);
  glDeleteBuffers(1, &buffer);
}

// The programs are the context's: every painter drawing into it uses the same ones, so a second
// painter (the game's stage after the launch screen's) compiles nothing and uploads nothing again.
struct SharedPrograms {
  // Zero means no programs have been built. Any other value names the context generation they
  // belong to.
  std::uint64_t generation = 0;
  std::array<GLuint, static_cast<int>(Program::Count)> programs{};
  int backends = 0;  // alive in this process
};

SharedPrograms& Shared() {
  static SharedPrograms shared;
  return shared;
}

}  // namespace

// The programs are made with the first painter, when the context is new, not at its first draw.
GlBackend::GlBackend() {
  // Counted before anything is created, and taken off again in the destructor, which uses the
  // count to find the last painter.
  ++Shared().backends;
  EnsureReady();
}

GlBackend::~GlBackend() {
  SharedPrograms& shared = Shared();
  const bool last = --shared.backends == 0;
  // Names are deleted only in the context generation that made them. After a loss, the same
  // numbers could belong to objects of a new context.
  if (generation != 0 && generation == CurrentGlGeneration()) {
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }
  // The programs outlive a single painter, so only the last one deletes them.
  if (last && shared.generation != 0 && shared.generation == CurrentGlGeneration()) {
    for (GLuint p : shared.programs)
      if (p) glDeleteProgram(p);
  }
  // With the last painter the context may go: textures still alive must not delete names of a
  // dead one, and upload again if another context comes.
  if (last) {
    shared.programs = {};
    shared.generation = 0;
    ++CurrentGlGeneration();
  }
}

void GlBackend::ContextLost() {
  // The names are dropped without GL delete calls, because the context that held them is gone.
  // Raising the generation makes other backends and uploaded textures notice the loss at their
  // next use.
  programs = {};
  vertexBuffer = indexBuffer = 0;
  generation = 0;
  Shared().programs = {};
  Shared().generation = 0;
  ++CurrentGlGeneration();
}

void GlBackend::EnsureReady() {
  // Draw and SetTarget call this each time, so the usual case costs one comparison.
  if (generation != 0 && generation == CurrentGlGeneration()) return;
  // Generation 0 is reserved for nothing made yet, so the first context gets 1.
  if (CurrentGlGeneration() == 0) ++CurrentGlGeneration();
  generation = CurrentGlGeneration();
  SharedPrograms& shared = Shared();
  // Only the first backend of a generation compiles and warms up; later ones copy the finished
  // names below.
  if (shared.generation != generation) {
    for (int i = 0; i < static_cast<int>(Program::Count); ++i) shared.programs[i] = Link(FRAGMENT_SHADERS[i]);
    shared.generation = generation;
    WarmUp(shared.programs);
  }
  programs = shared.programs;
  // Unlike the programs, the two buffers belong to this backend alone.
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
}

unsigned GlBackend::ProgramFor(Program program) { return programs[static_cast<int>(program)]; }

bool GlBackend::Upload(TextureRoot& t) {
  // A texture is current only if it has a name and that name comes from this generation.
  if (t.glTexture != 0 && t.generation == generation) return true;
  if (t.glTexture != 0 && t.generation != generation) {
    --TextureRoot::uploadedCount;  // the names died with the old context
    t.glTexture = t.framebuffer = t.stencil = 0;
  }
  // Without pixels to send or a target to create there is nothing to upload. Draw then skips the
  // whole batch.
  if (t.disposed || !t.HasSource()) return false;
  glGenTextures(1, &t.glTexture);
  glBindTexture(GL_TEXTURE_2D, t.glTexture);
  // GLES2 allows repeat and mipmaps only when both sides are powers of two. Other textures quietly
  // fall back to clamped edges and no mipmaps.
  bool pot = IsPowerOfTwo(t.width) && IsPowerOfTwo(t.height);
  GLint wrap = t.repeat && pot ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Records the filter just set on the texture, so that Draw changes it only when a batch asks for
  // the other one.
  t.smoothingLinear = true;
  if (t.pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadInBands(t.pixels->Bytes().data(), t.width, t.height, 4, GL_UNSIGNED_BYTE, PremultiplyRgba8);
  } else if (!t.packed.empty()) {
    // Rows of packed pixels follow each other without padding. At width 3 a row is 6 bytes, while
    // GL's default alignment of 4 would read 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    UploadInBands(t.packed.data(), t.width, t.height, 1, GL_UNSIGNED_SHORT_4_4_4_4, PremultiplyRgba4444);
  } else {
    // This reserves storage with undefined contents; a render target is cleared further down for
    // that reason.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  // Mipmaps are built after the pixels are in place, since they are computed from level 0. Render
  // targets get none, as their contents change with drawing.
  if (t.mipMapping && pot && !t.renderTarget) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  if (t.renderTarget) {
    glGenFramebuffers(1, &t.framebuffer);
    // Each render target has a stencil buffer of its own, so masks also work while drawing into a
    // texture.
    glGenRenderbuffers(1, &t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.glTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      core::Trace("display: render target framebuffer is incomplete");
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // Set only once the upload is done; from here on the early return at the top applies until the
  // context changes.
  t.generation = generation;
  ++TextureRoot::uploadedCount;
  return true;
}

void GlBackend::SetTarget(TextureRoot* target, int x, int y, int width, int height, int framebufferHeight,
                          double pointWidth, double pointHeight) {
  EnsureReady();
  if (target) {
    if (!Upload(*target)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    // Row 0 of a texture is the top of the picture: point y = 0 goes to the bottom of GL space.
    projection = {static_cast<float>(2 / pointWidth), static_cast<float>(2 / pointHeight), -1, -1};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL measures the viewport from the bottom edge, the caller from the top. With a framebuffer
    // 800 high, y = 50 and height = 600 give 150.
    glViewport(x, framebufferHeight - y - height, width, height);
    // The negative y scale turns the picture upright: point y = 0 maps to 1, the top, and y =
    // pointHeight maps to -1. Across, x = 0 maps to -1 and x = pointWidth to 1.
    projection = {static_cast<float>(2 / pointWidth), static_cast<float>(-2 / pointHeight), -1, 1};
  }
}

void GlBackend::UnbindTarget() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void GlBackend::Clear(std::uint32_t color, double alpha) {
  // The colour is 0xRRGGBB and is premultiplied here like the rest of the pipeline: 0xFF8000 at
  // alpha 0.5 clears to about 0.5, 0.25, 0.
  auto ch = [&](int shift) { return static_cast<float>(((color >> shift) & 255) / 255.0 * alpha); };
  // glClear obeys the scissor, the stencil mask and the colour mask. SetStencil may have left
  // either mask closed, and part of the buffer would then keep its old contents.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(ch(16), ch(8), ch(0), static_cast<float>(alpha));
  glClearStencil(0);
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlBackend::SetStencil(StencilMode mode, int ref) {
  switch (mode) {
    case StencilMode::Off:
      glDisable(GL_STENCIL_TEST);
      // Mask writing turns colour output off, so it has to be turned on again here as well as in
      // TestEqual.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
    case StencilMode::WriteIncrement:
    case StencilMode::WriteDecrement:
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      // Only pixels equal to ref change, so a nested mask counts only inside the outer one: at ref
      // 1, pixels go from 1 to 2 and those at 0 stay out. Overlapping triangles of one mask count
      // once, because a raised pixel no longer equals ref. Decrementing with the raised value as
      // ref undoes it.
      glStencilFunc(GL_EQUAL, ref, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, mode == StencilMode::WriteIncrement ? GL_INCR : GL_DECR);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      break;
    case StencilMode::TestEqual:
      glEnable(GL_STENCIL_TEST);
      // Content is tested against the mask but must not alter it, so stencil writes are off.
      glStencilMask(0);
      glStencilFunc(GL_EQUAL, ref, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
  }
}

void GlBackend::Draw(Program program, TextureRoot* texture, bool linear, BlendMode blend,
                     std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                     const ProgramParams* params) {
  EnsureReady();
  if (vertices.empty() || indices.empty()) return;
  GLuint p = ProgramFor(program);
  glUseProgram(p);
  // Uniform values stay with the program, which painters share, so each draw sends its own
  // projection again.
  glUniform4fv(glGetUniformLocation(p, "uProj"), 1, projection.data());
  if (texture) {
    // Textures are uploaded at their first use, and again after a context change.
    if (!Upload(*texture)) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->glTexture);
    // The filter is a property of the GL texture, not of the draw, so it persists between batches.
    // Mipmaps are used only under the conditions in which Upload built them.
    if (texture->smoothingLinear != linear) {
      bool mip = texture->mipMapping && IsPowerOfTwo(texture->width) && IsPowerOfTwo(texture->height) &&
                 !texture->renderTarget;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      linear ? (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
      texture->smoothingLinear = linear;
    }
    glUniform1i(glGetUniformLocation(p, "uTex"), 0);
  }
  if (params) {
    if (program == Program::ColorMatrix) {
      // The matrix comes as rows of five, four factors and an offset, while GL wants columns and
      // GLES2 cannot transpose on upload. Row 1, column 2 is read from index 7 and written to
      // m[9].
      float m[16];
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) m[col * 4 + row] = params->colorMatrix[row * 5 + col];
      // The fifth value of each row, added after the multiplication.
      float off[4] = {params->colorMatrix[4], params->colorMatrix[9], params->colorMatrix[14], params->colorMatrix[19]};
      glUniformMatrix4fv(glGetUniformLocation(p, "uMatrix"), 1, GL_FALSE, m);
      glUniform4fv(glGetUniformLocation(p, "uOffset"), 1, off);
    } else if (program == Program::Blur) {
      glUniform2fv(glGetUniformLocation(p, "uStep"), 1, params->blurStep.data());
      // The count must match the size of uW in the blur shader.
      glUniform1fv(glGetUniformLocation(p, "uW"), 8, params->blurWeights.data());
    } else if (program == Program::UniformColor) {
      glUniform4fv(glGetUniformLocation(p, "uColor"), 1, params->color.data());
    }
  }
  ApplyBlend(blend);
  // The buffer must be bound before BindVertexLayout, which ties the attributes to whatever is
  // bound then. The contents are replaced with each draw, so nothing is carried over between
  // batches.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
  BindVertexLayout();
  // With an index buffer bound, the null pointer means offset 0 in it. The type matches the 16-bit
  // indices of the batch.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

image::PixelImage GlBackend::ReadPixels(int width, int height) const {
  image::PixelImage img(width, height);
  // An empty size returns the image as constructed, without touching GL.
  if (width <= 0 || height <= 0) return img;
  // Reads the default framebuffer from its lower left corner and leaves it bound, so a texture
  // target has to be set again afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.Bytes().data());
  // GL returns the bottom row first, while images here start at the top.
  img.FlipVertically();
  return img;
}

}  // namespace platform::display::detail
