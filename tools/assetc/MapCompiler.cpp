// Reading map sources and writing the map file's object graph.
#include "tools/assetc/MapCompiler.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/Zlib.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfObjectVector;
using platform::codec::AmfValue;

// The layer names the game knows; a misspelt one would silently give a map without that layer.
const std::set<std::string> LAYER_NAMES = {"underbackground",
                                           "background",
                                           "foreground",
                                           "both",
                                           "collision",
                                           "collisionmonster",
                                           "collisionobject",
                                           "collision_flying_monster",
                                           "collision_trap_noroad"};
// The limit for columns and for rows; a layer thus has at most 512 * 512 = 262144 cells.
constexpr int MAX_SIDE = 512;

// One layer as written in the source: rows[r][c] is the character at row r and column c, not yet
// resolved to a texture.
struct Layer {
  std::string name, type;
  bool touchable = false;
  std::vector<std::string> rows;
  int firstRowLine = 0;  // the source line of its first row, for errors
};

// The parsed source. The has flags tell a given line from a default and let a second one be
// refused. In the legend the texture "*" stands for an empty cell, so '.' is empty unless a
// texture line redefines it.
struct Source {
  int tileWidth = 0, tileHeight = 0, columns = 0, rows = 0, border = 0;
  double tileAngle = 0;
  bool hasTile = false, hasSize = false;
  std::vector<std::string> paths;
  std::map<char, std::string> legend{{'.', "*"}};
  std::vector<Layer> layers;
};

// Lines count from 1; errors that concern the whole source and no single line pass 0.
[[noreturn]] void Fail(int line, const std::string& message) {
  throw AssetError("map: line " + std::to_string(line) + ": " + message);
}

// Splits at any white space, so a path or texture name cannot contain a blank.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes the word only if stoi used all of it: "12x" stops after 2 of 3 characters and fails. Words
// that stoi rejects or that overflow int end in the same message. Negative numbers pass, so the
// callers check the range.
int Number(const std::string& word, int line) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(word, &used);
    if (used == word.size()) return v;
  } catch (const std::exception&) {
  }
  Fail(line, "'" + word + "' is not a whole number");
}

// A layer's rows follow its line: as many lines as the size has rows, taken whole (a grid line
// may start with '#').
Layer ReadLayer(const std::vector<std::string>& w, int at, const std::vector<std::string>& lines, std::size_t& i,
                const Source& s) {
  // The caller has checked for three or four words. at is the layer's own line, counted from 1, so
  // the first row is at + 1.
  Layer layer{w[1], w[2], w.size() == 4 && w[3] == "touchable", {}, at + 1};
  if (w.size() == 4 && !layer.touchable) Fail(at, "unknown layer option '" + w[3] + "'");
  if (!LAYER_NAMES.count(layer.name)) Fail(at, "unknown layer name '" + layer.name + "'");
  if (layer.type != "standard" && layer.type != "collision") Fail(at, "unknown layer type '" + layer.type + "'");
  for (int r = 0; r < s.rows; ++r) {
    // i is the loop index of Parse. It is left on the layer's last row, so the loop goes on with
    // the line after the grid and never reads a row as a keyword.
    if (++i >= lines.size()) Fail(at, "layer '" + layer.name + "' has fewer than " + std::to_string(s.rows) + " rows");
    layer.rows.push_back(lines[i]);
  }
  return layer;
}

// The whole source against itself, once every line is read: nothing is used before this holds.
void Check(const Source& s) {
  if (!s.hasTile) Fail(0, "no 'tile' line");
  // The border may cover at most half of the shorter side: a map of 10 by 7 allows up to 3. This
  // waits until the end because the size may come after the border line.
  if (s.border < 0 || s.border > std::min(s.columns, s.rows) / 2) Fail(0, "the border is out of bounds");
  std::set<std::string> names;
  for (const Layer& layer : s.layers) {
    // firstRowLine - 1 is the layer's own line.
    if (!names.insert(layer.name).second) Fail(layer.firstRowLine - 1, "layer '" + layer.name + "' twice");
    if (static_cast<int>(layer.rows.size()) != s.rows)
      Fail(layer.firstRowLine - 1, "layer '" + layer.name + "' has " + std::to_string(layer.rows.size()) +
                                       " rows, not " + std::to_string(s.rows));
    for (std::size_t r = 0; r < layer.rows.size(); ++r) {
      const std::string& row = layer.rows[r];
      const int line = layer.firstRowLine + static_cast<int>(r);
      if (static_cast<int>(row.size()) != s.columns)
        Fail(line, "a row of " + std::to_string(row.size()) + " cells, not " + std::to_string(s.columns));
      // Once this holds, LayerValue can look up each cell in the legend without a miss.
      for (std::size_t c = 0; c < row.size(); ++c)
        if (!s.legend.count(row[c]))
          Fail(line, std::string("no texture line for '") + row[c] + "' (column " + std::to_string(c) + ")");
    }
  }
  // These two must exist with the type "standard"; the right name with the type "collision" is not
  // enough. As a layer line needs a size before it, this also rules out a source without one.
  for (const char* required : {"background", "foreground"}) {
    bool found = false;
    for (const auto& l : s.layers) found = found || (l.name == required && l.type == "standard");
    if (!found) Fail(0, std::string("no standard layer '") + required + "'");
  }
}

// Splits the text into lines first, because a layer reads ahead over its rows, and then handles
// one keyword line at a time. Texture lines may follow the layers that use them, since the cells
// are compared with the legend only in Check.
Source Parse(const std::string& text) {
  Source s;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    // getline leaves the carriage return of a Windows line ending, which would count as one more
    // cell in a grid row.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  bool hasBorder = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    const auto w = Words(lines[i]);
    if (w.empty() || w[0][0] == '#') continue;
    // The bounds count the keyword itself, so expect(3, 4) allows two or three values, and the
    // message names the lower number.
    const auto expect = [&](std::size_t n, std::size_t most) {
      if (w.size() < n || w.size() > most) Fail(at, "'" + w[0] + "' takes " + std::to_string(n - 1) + " values");
    };
    // The tile, the size and the border hold for the whole map: a second line would leave the
    // layers read before it with another size than the one written.
    const auto once = [&](bool& given) {
      if (given) Fail(at, "a second '" + w[0] + "' line");
      given = true;
    };
    if (w[0] == "tile") {
      expect(4, 4);
      once(s.hasTile);
      s.tileWidth = Number(w[1], at), s.tileHeight = Number(w[2], at);
      s.tileAngle = Number(w[3], at);
      if (s.tileWidth < 1 || s.tileHeight < 1) Fail(at, "tiles need a size");
      // The game's projections are each other's inverse only for the angle 2.
      if (s.tileAngle != 2) Fail(at, "the tile angle must be 2");
    } else if (w[0] == "size") {
      expect(3, 3);
      once(s.hasSize);
      s.columns = Number(w[1], at), s.rows = Number(w[2], at);
      if (s.columns < 1 || s.rows < 1 || s.columns > MAX_SIDE || s.rows > MAX_SIDE) Fail(at, "size out of bounds");
    } else if (w[0] == "border") {
      expect(2, 2);
      once(hasBorder);
      s.border = Number(w[1], at);
    } else if (w[0] == "path") {
      expect(2, 2);
      s.paths.push_back(w[1]);
    } else if (w[0] == "texture") {
      expect(3, 3);
      if (w[1].size() != 1) Fail(at, "a texture is named by one character");
      // A later line for the same character replaces the earlier one, for all layers, including
      // those already read.
      s.legend[w[1][0]] = w[2];
    } else if (w[0] == "layer") {
      expect(3, 4);
      // ReadLayer takes as many lines as the size has rows, so it must be known by now.
      if (!s.hasSize) Fail(at, "'size' comes before the layers");
      s.layers.push_back(ReadLayer(w, at, lines, i, s));
    } else {
      Fail(at, "unknown line '" + w[0] + "'");
    }
  }
  Check(s);
  return s;
}

// Builds an object whose members are all sealed, in the order given.
std::shared_ptr<AmfObject> Sealed(const std::string& alias, std::vector<AmfMember> members) {
  auto o = std::make_shared<AmfObject>();
  o->className = alias;
  o->dynamic = false;
  // Must come before the move below, which takes the contents of members.
  o->sealedCount = members.size();
  o->members = std::move(members);
  return o;
}

// An empty typed vector for the caller to fill; the alias names the type of its elements, not of
// the vector itself.
std::shared_ptr<AmfObjectVector> Vector(const std::string& elementAlias) {
  auto v = std::make_shared<AmfObjectVector>();
  v->typeName = elementAlias;
  return v;
}

AmfValue Cell(const Source& s, int c, int r, const std::string& texture) {
  // The cell's top vertex in map space, cut to whole numbers.
  const double x = double(c) * s.tileWidth, y = double(r) * s.tileWidth;
  // With a tile width of 60, column 3 and row 1 give x = 180 and y = 60, so TileX is 120 and TileY
  // is 240 / 2 = 120. TileX is negative where the row exceeds the column.
  const auto tileX = static_cast<std::int32_t>(std::trunc(x - y));
  const auto tileY = static_cast<std::int32_t>(std::trunc((x + y) / s.tileAngle));
  return Sealed("IsoTileInfo",
                {{"Row", r}, {"Column", c}, {"TileX", tileX}, {"TileY", tileY}, {"TextureName", texture}});
}

// Turns the source's rows into columns: the character at column 2 of row 0 ends up in
// LayerData[0][2][0]. LayerData has one more level outside the columns, and it always holds a
// single entry here. LayerDataCopy and LayerDataInt are written as empty vectors.
AmfValue LayerValue(const Source& s, const Layer& layer) {
  auto columns = Vector("Vector.<IsoTileInfo>");
  for (int c = 0; c < s.columns; ++c) {
    auto cells = Vector("IsoTileInfo");
    for (int r = 0; r < s.rows; ++r) {
      const std::string& texture = s.legend.at(layer.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      // An empty cell is stored as null and not left out, so the position in the column remains
      // the row number.
      cells->items.push_back(texture == "*" ? AmfValue(platform::codec::Null{}) : Cell(s, c, r, texture));
    }
    columns->items.push_back(cells);
  }
  auto levels = Vector("Vector.<Vector.<IsoTileInfo>>");
  levels->items.push_back(columns);
  return Sealed("IsoLayerInfo", {{"LayerDataCopy", Vector("Vector.<Vector.<IsoTileInfo>>")},
                                 {"LayerData", levels},
                                 {"LayerDataInt", Vector("Vector.<Vector.<int>>")},
                                 {"LayerName", layer.name},
                                 {"LayerTouchable", layer.touchable},
                                 {"LayerType", layer.type}});
}

}  // namespace

// Parse throws on a source that breaks a rule, so the graph is built only from a checked one.
// Layers and paths keep the order of the source.
AmfValue CompileMap(const std::string& source) {
  const Source s = Parse(source);
  auto layers = Vector("IsoLayerInfo");
  for (const auto& layer : s.layers) layers->items.push_back(LayerValue(s, layer));
  auto paths = Vector("dd");
  for (const auto& p : s.paths) paths->items.push_back(p);
  return Sealed("IsoMapInfo", {{"TileWidth", s.tileWidth},
                               {"TileHeight", s.tileHeight},
                               {"TileAngle", s.tileAngle},
                               {"Column", s.columns},
                               {"Row", s.rows},
                               {"Border", s.border},
                               {"CurrentZHeight", 0},
                               {"AllLayerInfo", layers},
                               {"ObjectToAlpha", std::make_shared<platform::codec::AmfIntVector>()},
                               {"AllTexturePath", paths},
                               {"MapBackground", platform::codec::Null{}},
                               {"MapBackgroundStyle", platform::codec::Null{}}});
}

// The graph is encoded as AMF3 first and then compressed as a whole, at zlib's highest level.
platform::codec::ByteArray MapFileBytes(const std::string& source) {
  return platform::codec::Zlib::Compress(platform::codec::EncodeAmf3(CompileMap(source)), 9);
}

// Adds the source's path to the message, as the errors from parsing know only the line. The bytes
// are complete before WriteBytes is entered, so a source that fails to compile leaves an existing
// output file as it was.
void CompileMapFile(const std::filesystem::path& source, const std::filesystem::path& out) {
  try {
    WriteBytes(out, MapFileBytes(ReadText(source)));
  } catch (const AssetError& e) {
    throw AssetError(source.string() + ": " + e.what());
  }
}

}  // namespace tools::assetc
