// Tiled's map format read with pugixml. Value 0 is an empty cell, so tile k of the sheet is
// global id firstgid + k and local tile 0 (the sheet's blank tile) also reads as empty.
#include "tools/levelc/tmx_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "tools/levelc/input_file.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFlipBits = 0xF0000000u;  // horizontal, vertical, diagonal, hex rotation

// A firstGid of 0 means that the tileset has not been found: ReadTileset refuses anything below 1,
// and ReadTmx tests for 0 after its loop.
struct TilesetRef {
    std::string name;
    uint32_t firstGid = 0;
    uint32_t tileCount = 0;
};

[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// An XML file parsed in place: the document points into the bytes it was read from.
struct XmlFile {
    // Must outlive doc and stay unchanged while doc is in use. Declared first, it is destroyed
    // last.
    std::string bytes;
    pugi::xml_document doc;
};

// Reads and parses an XML file of at most maxBytes; what keeps it from being read is
// reported after prefix, which names the file where the message does not already.
pugi::xml_parse_result LoadXml(XmlFile& file, const std::string& path, uint64_t maxBytes,
                               const char* kind, const std::string& prefix) {
    try {
        file.bytes = ReadInputFile(path, maxBytes, kind);
    } catch (const std::runtime_error& e) {
        Fail(prefix + e.what());
    }
    // Parsing in place writes into the buffer. A parse error is returned, not thrown, so that each
    // caller can word its own message.
    return file.doc.load_buffer_inplace(file.bytes.data(), file.bytes.size());
}

int RequireInt(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute a = node.attribute(attribute);
    if (!a) {
        Fail(std::string("<") + node.name() + "> has no " + attribute);
    }
    char* end = nullptr;
    const long value = std::strtol(a.value(), &end, 10);
    // An empty value needs its own test, because strtol then stops at the terminator just as it
    // does after a full number. Trailing text such as "32px" is refused through end, and the range
    // test keeps the cast to int from changing the value.
    if (*a.value() == '\0' || *end != '\0' || value < -2147483647L || value > 2147483647L) {
        Fail(std::string("<") + node.name() + "> " + attribute + " is not a number");
    }
    return static_cast<int>(value);
}

// The name, tile count and tile size of a <tileset> element.
TilesetRef ReadTilesetElement(const pugi::xml_node& set, uint32_t firstGid) {
    TilesetRef ref;
    ref.firstGid = firstGid;
    ref.name = set.attribute("name").value();
    const int count = RequireInt(set, "tilecount");
    // Refusing counts below 1 also keeps the cast below from turning a negative count into a huge
    // one.
    if (count < 1) {
        Fail("tileset " + ref.name + " has no tiles");
    }
    ref.tileCount = static_cast<uint32_t>(count);
    if (RequireInt(set, "tilewidth") != kCellSize || RequireInt(set, "tileheight") != kCellSize) {
        Fail("tileset " + ref.name + " does not have 32 x 32 tiles");
    }
    return ref;
}

// A tileset of the map, inline or from the file its source names (relative to the map);
// what is wrong with such a file is reported with the file's name.
TilesetRef ReadTileset(const pugi::xml_node& node, const fs::path& mapDir) {
    // The map assigns firstgid, so it is read from the map's own element even when the rest of the
    // tileset is in another file.
    const int firstGid = RequireInt(node, "firstgid");
    if (firstGid < 1) {
        Fail("tileset firstgid below 1");
    }
    if (!node.attribute("source")) {
        return ReadTilesetElement(node, static_cast<uint32_t>(firstGid));
    }
    // With the path operator an absolute source replaces mapDir, and a relative one is appended to
    // it.
    const std::string source = (mapDir / node.attribute("source").value()).string();
    XmlFile file;
    const pugi::xml_parse_result parsed =
        LoadXml(file, source, kMaxTsxBytes, "a tileset", "tileset " + source + ": ");
    const pugi::xml_document& external = file.doc;
    if (!parsed) {
        Fail("tileset " + source + " is not a readable XML file (" + parsed.description() + ")");
    }
    const pugi::xml_node set = external.child("tileset");
    if (!set) {
        const pugi::xml_node root = external.document_element();
        Fail("tileset " + source + " is not a tileset (its root element is " +
             (root ? "<" + std::string(root.name()) + ">" : std::string("missing")) +
             ", not <tileset>)");
    }
    try {
        // The result holds its own copy of the name, so nothing points into file once this
        // function returns.
        return ReadTilesetElement(set, static_cast<uint32_t>(firstGid));
    } catch (const std::runtime_error& e) {
        Fail("tileset " + source + ": " + e.what());
    }
}

// Returns exactly count global ids in row order, or fails; ReadTmx relies on that when it indexes
// the result.
std::vector<uint32_t> ReadCsv(const pugi::xml_node& layer, const std::string& name, size_t count) {
    const pugi::xml_node data = layer.child("data");
    if (!data || std::string(data.attribute("encoding").value()) != "csv" ||
        data.attribute("compression")) {
        Fail("layer " + name + " is not stored as CSV");
    }
    std::vector<uint32_t> gids;
    gids.reserve(count);
    const char* p = data.child_value();
    while (*p != '\0') {
        // Separators are skipped as a run, so line breaks between rows and a comma after the last
        // cell are accepted. The test that follows ends the loop when only separators were left.
        while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        char* end = nullptr;
        const unsigned long long value = std::strtoull(p, &end, 10);
        // When no digits could be read, end stays at p. A number too large for strtoull comes back
        // as its maximum, so the range test refuses that as well.
        if (end == p || value > 0xFFFFFFFFull) {
            Fail("layer " + name + " holds something that is not a tile id");
        }
        // Tested before the push, so an overlong list stops at the first surplus cell and the
        // vector never outgrows its reservation.
        if (gids.size() == count) {
            Fail("layer " + name + " holds more cells than its size");
        }
        gids.push_back(static_cast<uint32_t>(value));
        p = end;
    }
    if (gids.size() != count) {
        Fail("layer " + name + " holds " + std::to_string(gids.size()) + " cells, not " +
             std::to_string(count));
    }
    return gids;
}

// Turns one global id into a value of the tileset `wanted`, or fails naming the cell.
int32_t ValueOf(uint32_t gid, const TilesetRef& wanted, const TilesetRef& other,
                const std::string& layerName, size_t index, int columns) {
    // Cells are stored row by row: index 45 in a layer of 20 columns is column 5, row 2.
    const std::string where = " at column " + std::to_string(index % columns) + ", row " +
                              std::to_string(index / columns) + " of layer " + layerName;
    // Comes before the range tests because a flag makes the id huge: 0x80000005 is tile 5 flipped,
    // and would otherwise be reported as belonging to no tileset.
    if ((gid & kFlipBits) != 0) {
        Fail("flipped or rotated tile" + where);
    }
    if (gid == 0) {
        return 0;
    }
    // With firstgid 1, id 8 becomes value 7. Both numbers come from positive ints, so their sum
    // fits in 32 unsigned bits.
    if (gid >= wanted.firstGid && gid < wanted.firstGid + wanted.tileCount) {
        return static_cast<int32_t>(gid - wanted.firstGid);
    }
    // Changes only the message: a spawn marker painted on a tile layer, or a tile on the spawn
    // layer, is named as such.
    if (gid >= other.firstGid && gid < other.firstGid + other.tileCount) {
        Fail("tile of the " + other.name + " tileset" + where);
    }
    Fail("tile id " + std::to_string(gid) + " belongs to no tileset" + where);
}

}  // namespace

// Reads the map's header, then its tilesets, then its layers, and last checks that no layer is
// missing. The first problem throws, so a caller never gets a partly read level. The tilesets must
// be complete before any layer, because turning an id into a value needs both id ranges.
Level ReadTmx(const std::string& path) {
    XmlFile file;
    const pugi::xml_parse_result parsed = LoadXml(file, path, kMaxTmxBytes, "a Tiled map", "");
    const pugi::xml_document& doc = file.doc;
    if (!parsed) {
        Fail(std::string("not a readable XML file (") + parsed.description() + ")");
    }
    const pugi::xml_node map = doc.child("map");
    if (!map) {
        Fail("no <map> element");
    }
    if (std::string(map.attribute("orientation").value()) != "orthogonal") {
        Fail("map is not orthogonal");
    }
    // Tiled stores the cells of an infinite map in chunks, not in the single list that ReadCsv
    // expects.
    if (map.attribute("infinite").as_int(0) != 0) {
        Fail("map is infinite");
    }
    if (RequireInt(map, "tilewidth") != kCellSize || RequireInt(map, "tileheight") != kCellSize) {
        Fail("map does not have 32 x 32 tiles");
    }
    Level level;
    level.width = RequireInt(map, "width");
    level.height = RequireInt(map, "height");
    // The spawn grid has the map's size.
    int64_t cells =
        level.width > 0 && level.height > 0 ? static_cast<int64_t>(level.width) * level.height : 0;
    // The product was taken in 64 bits, since 65536 x 65536 would overflow an int. A side below 1
    // counts as no cells here and is refused later: the spawns layer must have the map's size, and
    // its sides must be at least 1.
    if (cells > kMaxLevelCells) {
        Fail("the map is " + std::to_string(level.width) + " x " + std::to_string(level.height) +
             " cells, more than 16 million");
    }
    // The property is optional; without it level.reserved keeps its initial value.
    for (pugi::xml_node p : map.child("properties").children("property")) {
        if (std::string(p.attribute("name").value()) == "reserved") {
            level.reserved = RequireInt(p, "value");
        }
    }

    const fs::path mapDir = fs::path(path).parent_path();
    TilesetRef tiles, spawns;
    for (pugi::xml_node node : map.children("tileset")) {
        TilesetRef ref = ReadTileset(node, mapDir);
        // Tilesets are recognised by their name attribute, not by file name or by order in the
        // map.
        if (ref.name == "tiles") {
            tiles = ref;
        } else if (ref.name == "spawns") {
            spawns = ref;
        } else {
            Fail("unknown tileset " + ref.name + " (the maps use tiles and spawns)");
        }
    }
    if (tiles.firstGid == 0 || spawns.firstGid == 0) {
        Fail("the map needs the tilesets tiles and spawns");
    }
    // With the count lowered, ValueOf refuses an id past the game's sheet as belonging to no
    // tileset, even if the tileset in Tiled is larger.
    if (tiles.tileCount > static_cast<uint32_t>(kSheetTileCount)) {
        tiles.tileCount = kSheetTileCount;  // the game's sheet has no more tiles than this
    }

    // Slots 0 to 2 are the tile layers in the order of kLayerNames; slot 3, kLayerCount, is the
    // spawn grid.
    bool seen[kLayerCount + 1] = {};
    for (pugi::xml_node node : map.children()) {
        // By default pugixml makes no nodes for comments or for blank text between elements, so
        // neither of them ends up here.
        if (node.type() != pugi::node_element) {
            Fail("<map> holds text outside its elements");
        }
        const std::string kind = node.name();
        if (kind == "tileset" || kind == "properties" || kind == "editorsettings") {
            continue;
        }
        const std::string name = node.attribute("name").value();
        // Object layers, image layers and groups are refused rather than skipped, because a level
        // has no place for their content and it would be lost without notice.
        if (kind != "layer") {
            Fail("unknown layer " + name + " (<" + kind +
                 ">); only tile layers back, main, "
                 "front and spawns are used");
        }
        int slot = -1;
        for (int i = 0; i < kLayerCount; ++i) {
            if (name == kLayerNames[i]) {
                slot = i;
            }
        }
        if (name == "spawns") {
            slot = kLayerCount;
        }
        if (slot < 0) {
            Fail("unknown layer " + name + "; the layers are back, main, front and spawns");
        }
        if (seen[slot]) {
            Fail("layer " + name + " appears twice");
        }
        seen[slot] = true;
        const int columns = RequireInt(node, "width");
        const int rows = RequireInt(node, "height");
        // The sides are tested as ints before the product is formed, so a negative one cannot turn
        // into a huge size_t.
        if (columns < 1 || rows < 1 || columns > kMaxLayerSide || rows > kMaxLayerSide) {
            Fail("layer " + name + " is " + std::to_string(columns) + " x " + std::to_string(rows) +
                 " cells; each side must be 1 to 4096");
        }
        // Sizes are checked before a layer's cells are decoded.
        const size_t count = static_cast<size_t>(columns) * rows;
        const bool isSpawns = slot == kLayerCount;
        if (isSpawns && (columns != level.width || rows != level.height)) {
            Fail("layer spawns must have the map's size");
        }
        // The spawn grid is not added here, as cells started out with the map's size. A 2000 x
        // 2000 map with three layers of that size comes to 4 x 4,000,000 = 16,000,000 cells.
        if (!isSpawns) {
            cells += static_cast<int64_t>(count);
            if (cells > kMaxLevelCells) {
                Fail("more than 16 million cells in total");
            }
        }
        const std::vector<uint32_t> gids = ReadCsv(node, name, count);
        std::vector<int32_t> values(count);
        for (size_t i = 0; i < count; ++i) {
            // The two tilesets trade places: the first is the one this layer may use, the second
            // serves only to explain a wrong tile.
            values[i] = isSpawns ? ValueOf(gids[i], spawns, tiles, name, i, columns)
                                 : ValueOf(gids[i], tiles, spawns, name, i, columns);
        }
        if (isSpawns) {
            level.spawns = std::move(values);
        } else {
            // Tile layers keep their own size, which may differ from the map's; only the spawn
            // grid is tied to it.
            level.layers[slot].columns = columns;
            level.layers[slot].rows = rows;
            level.layers[slot].cells = std::move(values);
        }
    }
    // The bound is inclusive because the last slot stands for the spawn grid, which has no entry
    // in kLayerNames.
    for (int i = 0; i <= kLayerCount; ++i) {
        if (!seen[i]) {
            Fail(std::string("layer ") + (i < kLayerCount ? kLayerNames[i] : "spawns") +
                 " is missing");
        }
    }
    return level;
}

namespace {

// Writes one line per row, with a comma after every value but the last. The values 0, 7, 3, 0 in 2
// columns with firstGid 1 become "0,8," and "4,0". Columns must not be 0 when there are values.
void AppendCsv(std::ostringstream& out, const std::vector<int32_t>& values, int columns,
               int firstGid) {
    out << "\n";
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t v = values[i];
        // Value 0 is written as Tiled's empty cell and not as firstGid, so the sheet's blank tile
        // is not painted; ValueOf reads both as 0.
        out << (v == 0 ? 0 : v + firstGid);
        if (i + 1 < values.size()) {
            out << ",";
            if ((i + 1) % columns == 0) {
                out << "\n";
            }
        }
    }
    out << "\n";
}

void CheckRepresentable(const std::vector<int32_t>& values, int32_t limit,
                        const std::string& what) {
    for (int32_t v : values) {
        // Such a value could change its meaning on the way back: with firstGid 1, -1 would be
        // written as 0 and read as an empty cell.
        if (v < 0 || v >= limit) {
            Fail(what + " holds the value " + std::to_string(v) + ", which has no tile in Tiled");
        }
    }
}

}  // namespace

void WriteTmx(const Level& level, const std::string& path, const std::string& tilesetDir) {
    // All values are checked before the output is opened, so a level that cannot be written leaves
    // an existing file as it was.
    for (int i = 0; i < kLayerCount; ++i) {
        CheckRepresentable(level.layers[i].cells, kSheetTileCount,
                           std::string("layer ") + kLayerNames[i]);
    }
    CheckRepresentable(level.spawns, kSpawnCodeCount, "the spawn grid");
    // The sources are relative to the map, as ReadTileset resolves them, so a tileset in the map's
    // own directory needs no prefix.
    const std::string dir = tilesetDir.empty() || tilesetDir == "." ? "" : tilesetDir + "/";
    std::ostringstream out;
    // The next layer id is 5 because the four layers below take the ids 1 to 4.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << level.width << "\" height=\"" << level.height
        << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"5\" "
           "nextobjectid=\"1\">\n";
    out << " <properties>\n  <property name=\"reserved\" type=\"int\" value=\"" << level.reserved
        << "\"/>\n </properties>\n";
    out << " <tileset firstgid=\"" << kTilesFirstGid << "\" source=\"" << dir << "tiles.tsx\"/>\n";
    out << " <tileset firstgid=\"" << kSpawnsFirstGid << "\" source=\"" << dir
        << "spawns.tsx\"/>\n";
    // Each layer is written with its own size; ReadTmx compares the number of cells with that
    // size, not with the map's.
    for (int i = 0; i < kLayerCount; ++i) {
        const TileLayer& layer = level.layers[i];
        out << " <layer id=\"" << i + 1 << "\" name=\"" << kLayerNames[i] << "\" width=\""
            << layer.columns << "\" height=\"" << layer.rows << "\">\n  <data encoding=\"csv\">";
        AppendCsv(out, layer.cells, layer.columns, kTilesFirstGid);
        out << "</data>\n </layer>\n";
    }
    out << " <layer id=\"4\" name=\"spawns\" width=\"" << level.width << "\" height=\""
        << level.height << "\">\n  <data encoding=\"csv\">";
    AppendCsv(out, level.spawns, level.width, kSpawnsFirstGid);
    out << "</data>\n </layer>\n</map>\n";
    std::ofstream file(path, std::ios::trunc);
    file << out.str();
    if (!file) {
        Fail("cannot write " + path);
    }
}
