// The asset loader queue. Files are enqueued by path under a name (given, or the file name
// without folders and extension) with texture options copied at enqueue time, then loaded
// together by LoadQueue: reading and decoding run on background threads (up to four, as cores
// allow; results are taken in the order the files were given), and the main thread stores the
// results a few milliseconds per frame (frameBudgetMs), so the frame loop never stalls. Every callback comes on the
// main thread, from Pump, which the frame loop calls in its Network phase while a load runs (or the owner calls by hand
// when there is no Application).
//
// Kinds by extension (AssetKind): textures from ".png" and ".atf", parsed JSON (codec::JsonValue),
// XML documents (codec::XmlDocument)
// (an XML whose root is "TextureAtlas" becomes an atlas, and one whose root is "font" a bitmap
// font registered with the font registry, when the texture it names was loaded in the same
// queue; the texture then belongs to the atlas or font), sounds from ".mp3", raw bytes. A file
// that cannot be read or decoded is traced with its path and leaves its name empty; the load
// still ends. Progress goes from 0 towards 1 and ends with exactly one call with 1.0, after
// everything is stored. More files may be enqueued and loaded later on the same manager.
//
// Shared items (textures, atlases, sounds) are released when their last holder lets go: Purge
// drops the manager's hold on everything.
//
// Sections: enqueue | load | look up | add and remove | hooks for subclasses | internals
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/JsonValue.h"
#include "platform/codec/XmlDocument.h"
#include "platform/core/Result.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TextureFormat.h"
#include "platform/loader/AssetKind.h"
#include "platform/runtime/Application.h"
#include "platform/sound/Sound.h"

namespace platform::loader {

namespace detail {
class Worker;
struct Decoded;
}  // namespace detail

using ByteArray = std::vector<std::uint8_t>;

class AssetManager {
 public:
  explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
  virtual ~AssetManager();
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  // --- settings ---
  double scaleFactor;
  bool useMipMaps;
  // The format of textures enqueued later without options ("bgra" or "bgraPacked4444").
  display::TextureFormat defaultTextureFormat = display::TextureFormat::Rgba8;
  bool SetDefaultTextureFormat(std::string_view name);
  bool keepAtlasXmls = false;
  bool keepFontXmls = false;
  bool verbose = true;          // traces every file as it is stored
  double frameBudgetMs = 3;     // main-thread work per Pump, measured on the shared clock
  bool useWorkerThread = true;  // off: the decoding runs in Pump too, one file per call

  // --- enqueue ---
  // The name is GetName(path); the options are the defaults at this moment.
  void Enqueue(const std::string& path);
  void Enqueue(const std::string& path, const display::TextureOptions& options);
  void EnqueueWithName(const std::string& path, const std::string& name);
  void EnqueueWithName(const std::string& path, const std::string& name, const display::TextureOptions& options);
  // The options that textures enqueued without options get now.
  display::TextureOptions DefaultOptions() const;
  int NumQueuedAssets() const { return static_cast<int>(queue.size()); }

  // --- load ---
  // Starts loading everything enqueued; the queue is empty afterwards. Calling it while a load
  // runs throws std::logic_error.
  void LoadQueue(std::function<void(double ratio)> onProgress);
  bool IsLoading() const { return loading; }
  // Does up to frameBudgetMs of main-thread work and delivers progress. Returns true while the
  // load goes on.
  bool Pump();
  // Drops the queue and stops a running load (its progress is never called again).
  void PurgeQueue();

  // --- look up (nullptr when absent) ---
  std::shared_ptr<display::Texture> GetTexture(const std::string& name) const;
  // Textures whose name starts with prefix, by name; atlas regions are included.
  std::vector<std::shared_ptr<display::Texture>> GetTextures(const std::string& prefix = {}) const;
  std::vector<std::string> GetTextureNames(const std::string& prefix = {}) const;
  std::shared_ptr<display::TextureAtlas> GetTextureAtlas(const std::string& name) const;
  std::shared_ptr<const codec::JsonValue> GetObject(const std::string& name) const;
  std::vector<std::string> GetObjectNames(const std::string& prefix = {}) const;
  std::shared_ptr<const codec::XmlDocument> GetXml(const std::string& name) const;
  std::vector<std::string> GetXmlNames(const std::string& prefix = {}) const;
  std::shared_ptr<const sound::Sound> GetSound(const std::string& name) const;
  std::vector<std::string> GetSoundNames(const std::string& prefix = {}) const;
  std::shared_ptr<const ByteArray> GetByteArray(const std::string& name) const;

  // --- add and remove (adding replaces an item of the same name) ---
  void AddTexture(const std::string& name, std::shared_ptr<display::Texture> texture);
  void AddTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas);
  void AddObject(const std::string& name, std::shared_ptr<const codec::JsonValue> object);
  void AddXml(const std::string& name, std::shared_ptr<const codec::XmlDocument> xml);
  void AddSound(const std::string& name, std::shared_ptr<const sound::Sound> sound);
  void AddByteArray(const std::string& name, std::shared_ptr<const ByteArray> bytes);
  // With dispose the texture (or the atlas and its texture) is released at once, whoever holds it.
  void RemoveTexture(const std::string& name, bool dispose = true);
  void RemoveTextureAtlas(const std::string& name, bool dispose = true);
  void RemoveObject(const std::string& name);
  void RemoveXml(const std::string& name);
  void RemoveSound(const std::string& name);
  void RemoveByteArray(const std::string& name);

  // Stops a load, empties the queue and drops every stored item.
  void Purge();
  // Purge, and the manager does nothing further.
  void Dispose();

  // --- hooks for subclasses ---
  // The name of a file enqueued without one: the file name without folders and extension,
  // "%20" read as a blank. A path that leaves no name throws std::invalid_argument.
  virtual std::string GetName(const std::string& path) const;
  // Called on the main thread with the bytes of each file before it is decoded; return true when
  // the file was handled here (nothing else is stored for it).
  virtual bool OnRawAsset(const std::string& name, const std::string& path, std::shared_ptr<ByteArray>& bytes);
  // The texture name that an atlas or font XML stored under xmlName means by `file`.
  virtual std::string TextureNameFor(const std::string& xmlName, const std::string& file) const;

 private:
  struct Queued {
    std::string name;
    std::string path;
    display::TextureOptions options;
    AssetKind kind;
  };
  enum class Stage { Read, Decode, Store };
  struct Job {
    Queued asset;
    Stage stage = Stage::Read;
    std::shared_ptr<ByteArray> bytes;
  };

  void Post(std::size_t index, Stage stage);
  void Handle(std::size_t index, core::Result<detail::Decoded> decoded);
  void Store(const Queued& asset, detail::Decoded& result);
  bool ProcessNextXml();
  void Progress(double ratio);
  void Finish();
  void Unhook();
  double Now() const;

  std::vector<Queued> queue;
  std::vector<Job> jobs;  // the files of the running load
  std::size_t filesDone = 0;
  std::vector<std::string> pendingXml;
  std::size_t xmlTotal = 0;
  bool loading = false;
  bool disposed = false;
  std::uint64_t generation = 0;
  double lastRatio = -1;
  std::function<void(double)> onProgress;
  std::unique_ptr<detail::Worker> worker;
  std::vector<std::pair<std::uint64_t, std::size_t>> inlineJobs;  // without the worker thread
  runtime::Application* hookedApp = nullptr;
  runtime::Application::HookId hook = 0;

  std::map<std::string, std::shared_ptr<display::Texture>> textures;
  std::map<std::string, std::shared_ptr<display::TextureAtlas>> atlases;
  std::map<std::string, std::shared_ptr<const codec::JsonValue>> objects;
  std::map<std::string, std::shared_ptr<const codec::XmlDocument>> xmls;
  std::map<std::string, std::string> xmlTexts;
  std::map<std::string, std::shared_ptr<const sound::Sound>> sounds;
  std::map<std::string, std::shared_ptr<const ByteArray>> byteArrays;
};

}  // namespace platform::loader
