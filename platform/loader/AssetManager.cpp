// The asset loader queue: enqueueing, the staged load (read, decode, store, XML joining) spread
// over frames, and the named stores.
#include "platform/loader/AssetManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/image/OutsideImage.h"
#include "platform/loader/detail/AtfReader.h"
#include "platform/loader/detail/Decoded.h"
#include "platform/loader/detail/Worker.h"

namespace platform::loader {
namespace {

using detail::Decoded;

// Packs the load's generation above the file's index: generation 3 and index 5 give 0x300000005.
// Pump takes the two apart again to tell results of the running load from those of an earlier one.
std::uint64_t Ticket(std::uint64_t generation, std::size_t index) { return (generation << 32) | index; }

// A regular file is read in one call into a buffer of its size; anything else, or a file that
// grows while it is read, streams (the rest of) its bytes.
core::Result<Decoded> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Error{"cannot open", 0};
  Decoded d;
  d.bytes = std::make_shared<ByteArray>();
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    auto size = std::filesystem::file_size(path, error);
    // A file that reports size 0 skips the single read and is streamed below, where bytes it does
    // have are still found.
    if (!error && size > 0) {
      d.bytes->resize(static_cast<std::size_t>(size));
      in.read(reinterpret_cast<char*>(d.bytes->data()), static_cast<std::streamsize>(size));
      // Cuts the buffer to what arrived, in case the file shrank after its size was taken.
      d.bytes->resize(static_cast<std::size_t>(in.gcount()));
    }
  }
  // A read that got exactly the reported size leaves eof unset, so bytes appended since are picked
  // up here. A short read has set eof and skips this.
  if (!in.eof() && !in.bad()) {
    in.clear();
    d.bytes->insert(d.bytes->end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (in.bad()) return core::Error{"cannot read", d.bytes->size()};
  return d;
}

// Scales each channel from 0..255 to 0..15 with rounding and puts red in the top four bits, alpha
// in the lowest. For example 128 gives (128 * 15 + 127) / 255 = 8, so the bytes 255, 128, 0, 255
// become 0xF80F.
std::uint16_t Pack4444(const std::uint8_t* p) {
  auto q = [](std::uint8_t c) { return static_cast<std::uint16_t>((c * 15 + 127) / 255); };
  return static_cast<std::uint16_t>((q(p[0]) << 12) | (q(p[1]) << 8) | (q(p[2]) << 4) | q(p[3]));
}

// Fills either packed or pixels, and Store chooses the texture's constructor by whether packed is
// empty. The packing happens here so that it runs on the worker thread with the decoding when
// there is one.
core::Result<Decoded> DecodeImage(const ByteArray& bytes, display::TextureFormat format) {
  auto image = image::OutsideImage::Decode(bytes);
  if (!image) return core::Error{"not an image that decodes (" + image.Error().message + ")", image.Error().offset};
  // An image without pixels must stop here: its packed buffer would be empty, and Store would take
  // it for an image with full pixels.
  if (image->Empty()) return core::Error{"not an image that decodes (no pixels)", 0};
  Decoded d;
  d.width = image->Width();
  d.height = image->Height();
  if (format == display::TextureFormat::Rgba4444) {
    d.packed.resize(static_cast<std::size_t>(d.width) * d.height);
    const auto& b = image->Bytes();
    for (std::size_t i = 0; i < d.packed.size(); ++i) d.packed[i] = Pack4444(&b[i * 4]);
  } else {
    d.pixels = std::move(image).Value();
  }
  return d;
}

// The error of a reader, with its place in the file.
core::Error At(const std::string& what, const core::Error& error) {
  // The offset goes into the text as well, because Handle traces just the message.
  return core::Error{what + error.message + " at byte " + std::to_string(error.offset), error.offset};
}

// Works from its arguments alone and touches nothing of the manager, so it can run on a background
// thread. The result goes back through Handle to Store.
core::Result<Decoded> Decode(AssetKind kind, const std::shared_ptr<ByteArray>& bytes,
                             const display::TextureOptions& options) {
  Decoded d;
  switch (kind) {
    case AssetKind::Image: return DecodeImage(*bytes, options.format);
    case AssetKind::CompressedTexture: return detail::ReadAtf(*bytes);
    case AssetKind::Json: {
      auto json =
          codec::JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      if (!json) return At("not valid JSON: ", json.Error());
      d.json = std::make_shared<const codec::JsonValue>(std::move(json).Value());
      return d;
    }
    case AssetKind::Xml: {
      auto doc =
          codec::XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      if (!doc) return At("not valid XML: ", doc.Error());
      d.xml = std::make_shared<const codec::XmlDocument>(std::move(doc).Value());
      // The text travels with the parsed document because the atlas and font readers in
      // ProcessNextXml take the text.
      d.text.assign(bytes->begin(), bytes->end());
      return d;
    }
    case AssetKind::Sound: {
      auto sound = sound::Sound::DecodeMp3(*bytes);
      if (!sound) return At("", sound.Error());
      d.sound = std::move(sound).Value();
      return d;
    }
    case AssetKind::Bytes: d.bytes = bytes; return d;
  }
  return d;
}

// Names come out in the map's order, which is sorted. An empty prefix matches every name, and a
// name shorter than the prefix does not match.
template <class Map>
std::vector<std::string> NamesOf(const Map& map, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& [name, item] : map)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  return names;
}

// Returns an empty pointer for an unknown name. It uses find rather than operator[], which would
// add an entry and does not work on a const map.
template <class Map>
typename Map::mapped_type Find(const Map& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

AssetManager::AssetManager(double scale, bool mipmaps) : scaleFactor(scale), useMipMaps(mipmaps) {}

// The hook goes first, because its lambda holds this and the frame loop must not call Pump on a
// manager being destroyed.
AssetManager::~AssetManager() {
  Unhook();
  worker.reset();
}

// An unknown name returns false and leaves the current default as it was.
bool AssetManager::SetDefaultTextureFormat(std::string_view name) {
  auto format = display::ParseTextureFormat(name);
  if (!format) return false;
  defaultTextureFormat = *format;
  return true;
}

// Builds a fresh copy, so changing the scale, format or mipmap setting later does not touch files
// already enqueued.
display::TextureOptions AssetManager::DefaultOptions() const {
  display::TextureOptions options;
  options.scale = scaleFactor;
  options.format = defaultTextureFormat;
  options.mipMapping = useMipMaps;
  return options;
}

// --- enqueue ---

void AssetManager::Enqueue(const std::string& path) { EnqueueWithName(path, GetName(path), DefaultOptions()); }

void AssetManager::Enqueue(const std::string& path, const display::TextureOptions& options) {
  EnqueueWithName(path, GetName(path), options);
}

void AssetManager::EnqueueWithName(const std::string& path, const std::string& name) {
  EnqueueWithName(path, name, DefaultOptions());
}

void AssetManager::EnqueueWithName(const std::string& path, const std::string& name,
                                   const display::TextureOptions& options) {
  // After Dispose new files are dropped without an error.
  if (disposed) return;
  // An empty name falls back to the one from the path. The kind comes from the path and not from
  // the name, so a given name needs no extension.
  queue.push_back(Queued{name.empty() ? GetName(path) : name, path, options, KindOfPath(path)});
}

// Cuts the folders, turns "%20" into blanks and then cuts the last extension:
// "art/ui%20pack.v2.png" gives "ui pack.v2". A path such as "art/" or ".png" leaves nothing and
// throws.
std::string AssetManager::GetName(const std::string& path) const {
  std::string file = path;
  std::size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file = file.substr(slash + 1);
  for (std::size_t at = file.find("%20"); at != std::string::npos; at = file.find("%20", at + 1))
    file.replace(at, 3, " ");
  std::size_t dot = file.rfind('.');
  std::string name = dot == std::string::npos ? file : file.substr(0, dot);
  if (name.empty()) throw std::invalid_argument("Could not extract name from String '" + path + "'");
  return name;
}

bool AssetManager::OnRawAsset(const std::string&, const std::string&, std::shared_ptr<ByteArray>&) { return false; }

// An XML that names no file gives an empty name here, since GetName would throw on an empty path.
// An override can use the XML's name, which this version ignores.
std::string AssetManager::TextureNameFor(const std::string&, const std::string& file) const {
  return file.empty() ? std::string() : GetName(file);
}

// --- load ---

void AssetManager::LoadQueue(std::function<void(double)> progress) {
  // Sets up a load and posts the reads; storing and finishing happen in Pump. Even an empty queue
  // therefore reports 1.0 from the first Pump, not from here.
  if (loading) throw std::logic_error("loader: a load is already running");
  if (disposed) return;
  if (!worker && useWorkerThread) worker = std::make_unique<detail::Worker>();
  // A new generation makes results still on their way from an earlier load recognisable as stale.
  ++generation;
  onProgress = std::move(progress);
  loading = true;
  // No real ratio equals -1, so the first progress value always gets through the check in
  // Progress.
  lastRatio = -1;
  filesDone = 0;
  pendingXml.clear();
  xmlTotal = 0;
  jobs.clear();
  inlineJobs.clear();
  // The whole list is built before anything is posted, because tickets refer to files by their
  // index in it.
  for (Queued& q : queue) jobs.push_back(Job{std::move(q), Stage::Read, nullptr});
  queue.clear();
  for (std::size_t i = 0; i < jobs.size(); ++i) Post(i, Stage::Read);
  // Without an Application nothing calls Pump by itself, and the owner has to.
  if (auto* app = runtime::Application::getInstance()) {
    hookedApp = app;
    hook = app->AddFrameHook(runtime::FramePhase::Network, [this](double) { Pump(); });
  }
}

// Sends one stage of one file to the worker, or to inlineJobs when there is none. The stage is
// recorded in the job, since the result carries just the ticket and Handle must know which stage
// came back.
void AssetManager::Post(std::size_t index, Stage stage) {
  Job& job = jobs[index];
  job.stage = stage;
  std::uint64_t ticket = Ticket(generation, index);
  if (!useWorkerThread || !worker) {
    inlineJobs.emplace_back(ticket, index);
    return;
  }
  if (stage == Stage::Read) {
    // The lambdas capture copies and not the job, so jobs can be cleared while the worker is still
    // busy. The raw bytes are shared and stay alive as long as the lambda does.
    worker->Post(ticket, [path = job.asset.path] { return ReadFile(path); });
  } else {
    worker->Post(ticket, [kind = job.asset.kind, bytes = job.bytes, options = job.asset.options] {
      return Decode(kind, bytes, options);
    });
  }
}

double AssetManager::Now() const { return core::Clock::Current().NowMs(); }

// Takes finished results one at a time and passes them to Handle, then joins the XMLs, then
// finishes, until the frame's time is used up or nothing is ready. It does not wait for the
// worker.
bool AssetManager::Pump() {
  if (!loading) return false;
  std::uint64_t gen = generation;
  double start = Now();
  bool inlineRan = false;
  while (loading && gen == generation) {
    bool worked = false;
    if (worker && useWorkerThread) {
      if (auto done = worker->TakeDone()) {
        worked = true;
        // The upper half of the ticket is the generation and the lower half the index. A result of
        // an earlier load is thrown away.
        if ((done->first >> 32) == generation) Handle(done->first & 0xFFFFFFFFu, std::move(done->second));
      }
    } else if (!inlineJobs.empty() && !inlineRan) {
      auto [ticket, index] = inlineJobs.front();
      // Removed before Handle runs, because Handle may append the file's decode job to the same
      // list. The ticket and index above are copies and survive this.
      inlineJobs.erase(inlineJobs.begin());
      const Job& job = jobs[index];
      core::Result<Decoded> d =
          job.stage == Stage::Read ? ReadFile(job.asset.path) : Decode(job.asset.kind, job.bytes, job.asset.options);
      Handle(index, std::move(d));
      worked = inlineRan = true;
    }
    // XMLs wait until all files are done, since the texture an atlas or font names may come later
    // in the queue than the XML itself.
    if (!worked && filesDone == jobs.size()) {
      worked = ProcessNextXml();
      if (!worked) {
        Finish();
        return false;
      }
    }
    // The time is checked after a step and not before, so a call makes progress even with a tiny
    // budget, and one long step can overrun it.
    if (!worked || Now() - start >= frameBudgetMs) break;
  }
  // If the load was stopped or replaced inside the loop, no progress is reported from the old
  // figures.
  if (!loading || gen != generation) return loading;
  // Files make up 0.9 of the progress and XMLs 0.09, which leaves 1.0 to Finish. With all files
  // done and one of two XMLs joined the ratio is 0.9 + 0.045 = 0.945.
  double files = jobs.empty() ? 1.0 : static_cast<double>(filesDone) / jobs.size();
  double xml = xmlTotal == 0 ? 0 : static_cast<double>(xmlTotal - pendingXml.size()) / xmlTotal;
  Progress(std::min(0.99, 0.9 * files + 0.09 * xml));
  // Read again after Progress, because the callback may have stopped the load.
  return loading;
}

// Takes the result of a job's current stage. A read leads to the hook, a direct store or a decode
// job; a decode leads to Store. On each path that ends a file filesDone goes up once, and Pump
// relies on that to see the end of the load.
void AssetManager::Handle(std::size_t index, core::Result<Decoded> decoded) {
  if (index >= jobs.size()) return;
  Job& job = jobs[index];
  if (!decoded) {
    core::Trace("loader: cannot load '" + job.asset.path + "': " + decoded.Error().message);
    // A failed file counts as done too, otherwise the load would never end.
    ++filesDone;
    return;
  }
  Decoded& result = *decoded;
  if (job.stage == Stage::Read) {
    job.bytes = std::move(result.bytes);
    // The hook gets the pointer by reference, so an override can swap the bytes, and what it
    // leaves is what gets decoded or stored.
    if (OnRawAsset(job.asset.name, job.asset.path, job.bytes)) {
      job.bytes.reset();
      ++filesDone;
      return;
    }
    // Raw bytes need no decoding and are stored in the same step.
    if (job.asset.kind == AssetKind::Bytes) {
      result.bytes = std::move(job.bytes);
      Store(job.asset, result);
      ++filesDone;
      return;
    }
    // The file is not done yet: its next result arrives with the stage set to Decode and goes to
    // the lines below.
    Post(index, Stage::Decode);
    return;
  }
  // The raw file is let go before storing, so it does not stay in memory until the load ends.
  job.bytes.reset();
  Store(job.asset, result);
  ++filesDone;
}

// Moves the decoded data into the named store for the file's kind, leaving the result hollow.
// Textures are made here because this runs in Pump and not on the worker.
void AssetManager::Store(const Queued& asset, Decoded& d) {
  const std::string& name = asset.name;
  switch (asset.kind) {
    case AssetKind::Image:
    case AssetKind::CompressedTexture: {
      display::TextureOptions options = asset.options;
      std::shared_ptr<display::Texture> texture;
      // Packed pixels are tested first, so a 4444 image takes this path with or without mipmaps.
      if (!d.packed.empty()) {
        texture = display::Texture::FromRgba4444(d.width, d.height, std::move(d.packed), options);
      } else if (!options.mipMapping) {
        // Moves the pixels in: a large atlas costs the main thread no copy.
        texture = display::Texture::Headless(d.width, d.height, options.scale, std::move(d.pixels));
      } else {
        texture = display::Texture::FromImage(*d.pixels, options);
      }
      AddTexture(name, std::move(texture));
      break;
    }
    case AssetKind::Json: AddObject(name, std::move(d.json)); break;
    case AssetKind::Xml:
      AddXml(name, std::move(d.xml));
      xmlTexts[name] = std::move(d.text);
      // Just noted here; ProcessNextXml turns it into an atlas or font once all files are stored.
      pendingXml.push_back(name);
      ++xmlTotal;
      break;
    case AssetKind::Sound: AddSound(name, std::move(d.sound)); break;
    case AssetKind::Bytes: AddByteArray(name, std::move(d.bytes)); break;
  }
  if (verbose) core::Trace("loader: stored '" + name + "' from '" + asset.path + "'");
}

// Handles one waiting XML. True means one was taken from the list, even if nothing came of it;
// false means none are left, which tells Pump to finish.
bool AssetManager::ProcessNextXml() {
  if (pendingXml.empty()) return false;
  std::string name = pendingXml.front();
  // Taken off the list before the work, so an XML that fails is not tried again.
  pendingXml.erase(pendingXml.begin());
  auto doc = GetXml(name);
  std::string text = xmlTexts[name];
  // Two XMLs stored under one name put it on the list twice, and the first pass may already have
  // removed the document.
  if (!doc) return true;
  const std::string root = doc->Root().Name();
  if (root == "TextureAtlas") {
    std::string textureName = TextureNameFor(name, display::TextureAtlas::ImagePathOf(text));
    auto texture = GetTexture(textureName);
    // Without its texture the XML simply stays in the store as a plain document.
    if (!texture) return true;
    auto atlas = display::TextureAtlas::FromXml(texture, text);
    if (!atlas) {
      core::Trace("loader: atlas '" + name + "' is not valid: " + atlas.Error().message);
      return true;
    }
    // The atlas goes under the texture's name, not the XML's: "ui.xml" naming "sheet.png" is found
    // by default as GetTextureAtlas("sheet").
    AddTextureAtlas(textureName, atlas.Value());
    // Removed without dispose, because the atlas goes on using the texture.
    RemoveTexture(textureName, false);
    if (!keepAtlasXmls) RemoveXml(name);
  } else if (root == "font") {
    auto pages = display::BitmapFont::PageFilesOf(text);
    // The font's texture is looked up by the first page listed.
    std::string textureName = pages.empty() ? std::string() : TextureNameFor(name, pages.begin()->second);
    auto texture = GetTexture(textureName);
    if (!texture) return true;
    auto font = display::BitmapFont::FromXml(texture, text);
    if (!font) {
      core::Trace("loader: font '" + name + "' is not valid: " + font.Error().message);
      return true;
    }
    // The registry holds the font, so Purge, which clears the manager's own maps, does not
    // unregister it.
    display::BitmapFontRegistry::Register(font.Value());
    RemoveTexture(textureName, false);
    if (!keepFontXmls) RemoveXml(name);
  }
  return true;
}

void AssetManager::Progress(double ratio) {
  // Frames in which nothing moved on do not call the callback again.
  if (ratio == lastRatio) return;
  lastRatio = ratio;
  if (onProgress) {
    // Calls a copy, because the callback may call PurgeQueue, which clears onProgress and would
    // destroy the function while it runs.
    auto callback = onProgress;
    callback(ratio);
  }
}

// Closes the load completely before the last callback, so that the callback can enqueue files and
// call LoadQueue again without the "already running" error.
void AssetManager::Finish() {
  loading = false;
  Unhook();
  jobs.clear();
  auto callback = std::move(onProgress);
  onProgress = {};
  if (callback) callback(1.0);
}

void AssetManager::Unhook() {
  // The hook is removed just when the Application it was added to is still the current one, so a
  // pointer to one that has gone is not used. Calling this twice does no harm.
  if (hookedApp != nullptr && runtime::Application::getInstance() == hookedApp) hookedApp->RemoveFrameHook(hook);
  hookedApp = nullptr;
  hook = 0;
}

void AssetManager::PurgeQueue() {
  queue.clear();
  if (!loading) return;
  // Results the worker still delivers carry the old generation and are dropped by the next load.
  // Items already stored stay.
  ++generation;
  loading = false;
  Unhook();
  jobs.clear();
  inlineJobs.clear();
  pendingXml.clear();
  onProgress = {};
  if (worker) worker->Clear();
}

// --- look up ---

std::shared_ptr<display::Texture> AssetManager::GetTexture(const std::string& name) const {
  // A texture stored by itself wins over an atlas region of the same name. Among atlases the first
  // in name order that has the name wins.
  if (auto texture = Find(textures, name)) return texture;
  for (const auto& [atlasName, atlas] : atlases) {
    if (auto texture = atlas->GetTexture(name)) return texture;
  }
  return nullptr;
}

std::vector<std::shared_ptr<display::Texture>> AssetManager::GetTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<display::Texture>> result;
  for (const std::string& name : GetTextureNames(prefix)) result.push_back(GetTexture(name));
  return result;
}

std::vector<std::string> AssetManager::GetTextureNames(const std::string& prefix) const {
  std::vector<std::string> names = NamesOf(textures, prefix);
  for (const auto& [atlasName, atlas] : atlases) {
    for (std::string& n : atlas->GetNames(prefix)) names.push_back(std::move(n));
  }
  // unique drops equal neighbours only, so the names must be sorted first. A name found in two
  // atlases is listed once, as GetTexture returns one texture for it.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::shared_ptr<display::TextureAtlas> AssetManager::GetTextureAtlas(const std::string& name) const {
  return Find(atlases, name);
}
std::shared_ptr<const codec::JsonValue> AssetManager::GetObject(const std::string& name) const {
  return Find(objects, name);
}
std::vector<std::string> AssetManager::GetObjectNames(const std::string& prefix) const {
  return NamesOf(objects, prefix);
}
std::shared_ptr<const codec::XmlDocument> AssetManager::GetXml(const std::string& name) const {
  return Find(xmls, name);
}
std::vector<std::string> AssetManager::GetXmlNames(const std::string& prefix) const { return NamesOf(xmls, prefix); }
std::shared_ptr<const sound::Sound> AssetManager::GetSound(const std::string& name) const { return Find(sounds, name); }
std::vector<std::string> AssetManager::GetSoundNames(const std::string& prefix) const {
  return NamesOf(sounds, prefix);
}
std::shared_ptr<const ByteArray> AssetManager::GetByteArray(const std::string& name) const {
  return Find(byteArrays, name);
}

// --- add and remove ---

void AssetManager::AddTexture(const std::string& name, std::shared_ptr<display::Texture> texture) {
  // A null pointer is ignored here and in the other Add methods, so it does not remove an item
  // already stored under the name.
  if (texture) textures[name] = std::move(texture);
}
void AssetManager::AddTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas) {
  if (atlas) atlases[name] = std::move(atlas);
}
void AssetManager::AddObject(const std::string& name, std::shared_ptr<const codec::JsonValue> object) {
  if (object) objects[name] = std::move(object);
}
void AssetManager::AddXml(const std::string& name, std::shared_ptr<const codec::XmlDocument> xml) {
  if (xml) xmls[name] = std::move(xml);
}
void AssetManager::AddSound(const std::string& name, std::shared_ptr<const sound::Sound> sound) {
  if (sound) sounds[name] = std::move(sound);
}
void AssetManager::AddByteArray(const std::string& name, std::shared_ptr<const ByteArray> bytes) {
  if (bytes) byteArrays[name] = std::move(bytes);
}

void AssetManager::RemoveTexture(const std::string& name, bool dispose) {
  auto it = textures.find(name);
  if (it == textures.end()) return;
  if (dispose) it->second->Dispose();
  textures.erase(it);
}

void AssetManager::RemoveTextureAtlas(const std::string& name, bool dispose) {
  auto it = atlases.find(name);
  if (it == atlases.end()) return;
  if (dispose) it->second->Dispose();
  atlases.erase(it);
}

void AssetManager::RemoveObject(const std::string& name) { objects.erase(name); }
// The parsed document and its text are stored side by side and must go together.
void AssetManager::RemoveXml(const std::string& name) {
  xmls.erase(name);
  xmlTexts.erase(name);
}
void AssetManager::RemoveSound(const std::string& name) { sounds.erase(name); }
void AssetManager::RemoveByteArray(const std::string& name) { byteArrays.erase(name); }

void AssetManager::Purge() {
  // The load stops first, so no later result fills the stores again.
  PurgeQueue();
  // Clearing lets go of the items without disposing them; a texture held elsewhere stays usable.
  textures.clear();
  atlases.clear();
  objects.clear();
  xmls.clear();
  xmlTexts.clear();
  sounds.clear();
  byteArrays.clear();
}

void AssetManager::Dispose() {
  if (disposed) return;
  Purge();
  // From here on Enqueue and LoadQueue return without doing anything.
  disposed = true;
  worker.reset();
}

}  // namespace platform::loader
