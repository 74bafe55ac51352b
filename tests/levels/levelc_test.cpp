// levelc: the level file's limits, the Tiled reader's refusals, the round trip of the
// shipped levels, the player's motion and the search for the exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/levelc/input_file.h"
#include "tools/levelc/input_script.h"
#include "tools/levelc/level_rules.h"
#include "tools/levelc/map_file.h"
#include "tools/levelc/reach.h"
#include "tools/levelc/spawn_check.h"
#include "tools/levelc/tmx_file.h"

namespace fs = std::filesystem;

namespace {

// Writes v as four bytes, lowest first, so 4097 becomes 01 10 00 00 in hex. The cast to unsigned
// keeps the shifts free of a negative number's sign.
void Put(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    }
}

// A flat W x H level: floor on the bottom two rows, player in column 1, exit door in the
// second-to-last column.
Level FlatLevel(int w = 20, int h = 15) {
    // The default level has the smallest size the game takes, 20 x 15. The two door tiles stand on
    // the floor in rows h - 4 and h - 3, and the player's spawn shares the door's upper row, so
    // the straight way along the floor is open. Tests add their own obstacles to this base.
    Level level;
    level.width = w;
    level.height = h;
    // Every layer gets the map's own size, so one index, row * width + column, fits all three
    // layers and the spawn grid.
    for (TileLayer& layer : level.layers) {
        layer.columns = w;
        layer.rows = h;
        layer.cells.assign(static_cast<size_t>(w) * h, 0);
    }
    level.spawns.assign(static_cast<size_t>(w) * h, 0);
    for (int c = 0; c < w; ++c) {
        level.layers[kMainLayer].cells[(h - 2) * w + c] = 7;
        level.layers[kMainLayer].cells[(h - 1) * w + c] = 8;
    }
    level.layers[kMainLayer].cells[(h - 3) * w + w - 2] = 10;
    level.layers[kMainLayer].cells[(h - 4) * w + w - 2] = 10;
    level.spawns[(h - 4) * w + 1] = kSpawnPlayer;
    return level;
}

// The index is not checked: c and r must lie inside the level, and the main layer must be as wide
// as the map, as FlatLevel makes it.
void SetMain(Level& level, int c, int r, int32_t tile) {
    level.layers[kMainLayer].cells[r * level.width + c] = tile;
}

struct BadMap {
    const char* name;
    // A std::string rather than a C string, because the bytes are full of zeroes that would end
    // the text early.
    std::string bytes;
    const char* reason;  // a word the message must hold
};

// The first 12 bytes of a map file. The three layer sizes that follow are left to the caller, so a
// case can stop or go wrong at any of them.
std::string Header(int w, int h) {
    std::string s;
    Put(s, w);
    Put(s, h);
    Put(s, 0);
    return s;
}

// Most inputs here break one limit and also end early. Checking the reason in the message, and not
// just that something was thrown, proves which check came first.
TEST(MapFile, RefusesWhatTheGameRefusesBeforeAllocating) {
    // One whole layer size and half of the next: 24 of the 36 bytes that come before the cells.
    std::string twoLayers = Header(20, 15);
    Put(twoLayers, 1);
    Put(twoLayers, 1);
    Put(twoLayers, 0);
    // The file ends after this one pair, yet the expected reason is the side and not the length.
    // Each pair therefore has to be checked before the next is read.
    std::string zeroSide = Header(20, 15);
    Put(zeroSide, 0);
    Put(zeroSide, 5);
    // One past the largest side, with a height of 1 so that the cell count stays small and only
    // the side can be at fault.
    std::string bigSide = Header(20, 15);
    Put(bigSide, 4097);
    Put(bigSide, 1);
    // Each side is allowed by itself, but three layers of 4096 x 4096 make 50331648 cells. At four
    // bytes a cell that is about 200 MB asked for by a file of 36 bytes, and since missing cells
    // load as zeroes, its shortness alone would not stop it.
    std::string manyCells = Header(20, 15);
    for (int i = 0; i < 3; ++i) {
        Put(manyCells, 4096);
        Put(manyCells, 4096);
    }
    // The last case has no layer sizes at all. It must still fail on its 16777216 spawn cells, so
    // the map's own size is judged before the layers are read.
    const BadMap cases[] = {
        {"empty", "", "short"},
        {"half a header", Header(20, 15).substr(0, 10), "short"},
        {"narrow", Header(19, 15), "20 x 15"},
        {"low", Header(20, 14), "20 x 15"},
        {"no layer sizes", Header(20, 15), "short"},
        {"second layer size missing", twoLayers, "short"},
        {"layer side 0", zeroSide, "1 to 4096"},
        {"layer side 4097", bigSide, "1 to 4096"},
        {"over 16 million cells", manyCells, "16 million"},
        {"huge spawn grid", Header(4096, 4096), "16 million"},
    };
    // ADD_FAILURE does not end the test, so one accepted map does not hide the cases after it. An
    // exception of another type is not caught here and fails the test.
    for (const BadMap& c : cases) {
        try {
            ParseMap(c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(MapFile, ShortBlocksLoadAsZeroesAndFullFilesRoundTrip) {
    const Level flat = FlatLevel();
    const std::string bytes = WriteMap(flat);
    // 36 bytes are three header numbers and three pairs of layer sizes. 16 is four grids, the
    // layers and the spawns, at four bytes a cell: 4836 bytes in all for 300 cells.
    EXPECT_EQ(bytes.size(), 36u + 16u * 20 * 15);
    bool complete = false;
    EXPECT_EQ(WriteMap(ParseMap(bytes, &complete)), bytes);
    EXPECT_TRUE(complete);
    // Loses the last two cells. The load must still succeed, turn the flag back from true to false
    // and deliver a spawn grid of full length.
    const Level cut = ParseMap(bytes.substr(0, bytes.size() - 8), &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(cut.spawns.back(), 0);
    EXPECT_EQ(cut.spawns.size(), 300u);
}

// What cannot be read or written is refused with its real cause.
TEST(MapFile, FileErrorsSayWhy) {
    // The process id keeps test processes that run side by side out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("levelc-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The link targets are relative, so they are looked up in dir itself: loop-a leads to loop-b
    // and back again.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    fs::create_symlink("nothing", dir / "dangling");
    // This one file serves three checks: as a wrong folder inside a path, as one byte over a limit
    // of 9, and as exactly at a limit of 10.
    WriteFileBytes((dir / "ten").string(), "0123456789");
    // Returns the read as work to be done later inside the try block. Path and limit are captured
    // by value, since the temporary paths in the table are gone by the time the work runs.
    const auto read = [](const fs::path& path, uint64_t limit = kMaxLevelFileBytes) {
        return [path, limit] { ReadInputFile(path.string(), limit, "a level file"); };
    };
    const std::pair<std::function<void()>, const char*> cases[] = {
        {read("/nonexistent/lvl0.map"), "not found"},
        {read(dir / "ten" / "lvl0.map"), "a part of its path is not a folder"},
        {read(dir), "a folder, not a file"},
        {read(dir / "loop-a"), "a symbolic link loop"},
        {read(dir / "dangling"), "a symbolic link to something that does not exist"},
        {read("/dev/null"), "not a regular file (a device)"},
        {read(dir / "ten", 9), "too large: 10 bytes, over the limit of 9 bytes for a level file"},
        {[] { WriteFileBytes("/nonexistent/lvl0.map", "x"); }, "No such file"},
    };
    for (const auto& [work, reason] : cases) {
        try {
            work();
            ADD_FAILURE() << reason << " was not reported";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    // The limit is inclusive: ten bytes pass at 10, while the table above has them refused at 9.
    EXPECT_EQ(ReadInputFile((dir / "ten").string(), 10, "a level file"), "0123456789");
    fs::remove_all(dir);
}

// Each level breaks one rule by the smallest step, so a limit that moves by one in either
// direction shows up for tiles and spawn codes.
TEST(LevelRules, RefusesValuesAndCrowdsTheGameCannotHold) {
    Level bigTile = FlatLevel();
    SetMain(bigTile, 3, 3, 36);
    Level badCode = FlatLevel();
    badCode.spawns[5] = 5;
    Level negative = FlatLevel();
    negative.spawns[5] = -1;
    // Wider than the default, though the 17 Wanderers need only the first cells of row 0. The
    // player's spawn in row 11 is left alone, so the crowd is the only thing wrong.
    Level wanderers = FlatLevel(40, 15);
    for (int i = 0; i < 17; ++i) {
        wanderers.spawns[i] = kSpawnWanderer;
    }
    // Layer 0 takes tiles up to 47 where the main layer stops at 35, so each layer needs its own
    // bound.
    Level backTile = FlatLevel();
    backTile.layers[0].cells[0] = 48;
    // The table holds pointers to the levels above, which must stay alive until the loop is done.
    const std::pair<const Level*, const char*> cases[] = {{&bigTile, "0 ... 35"},
                                                          {&badCode, "0 ... 4"},
                                                          {&negative, "0 ... 4"},
                                                          {&wanderers, "17 Wanderers"},
                                                          {&backTile, "0 ... 47"}};
    for (const auto& [level, reason] : cases) {
        try {
            CheckLevelRules(*level);
            ADD_FAILURE() << reason << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    // The crowd limit depends on the kind: 64 Flyers are fine although 17 Wanderers are too many.
    // A width of 70 lets all 64 fit into row 0.
    Level full = FlatLevel(70, 15);
    for (int i = 0; i < 64; ++i) {
        full.spawns[i] = kSpawnFlyer;
    }
    EXPECT_NO_THROW(CheckLevelRules(full));
}

// Gives each test a fresh folder with copies of both tileset files, because the maps written there
// refer to their tilesets in the same folder. Tests can then spoil files without touching the
// shipped ones.
class TmxFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("levelc-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::copy_file(fs::path(LEVELS_SRC_DIR) / "tiles.tsx", dir_ / "tiles.tsx",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(LEVELS_SRC_DIR) / "spawns.tsx", dir_ / "spawns.tsx",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes the flat level as a .tmx and applies a text replacement to it.
    std::string Edited(const std::string& from, const std::string& to) {
        // The map is written anew on every call, so edits never add up from one case to the next,
        // but an earlier returned path now leads to the newer content.
        const std::string path = Path("edited.tmx");
        WriteTmx(FlatLevel(), path, ".");
        std::string text = ReadInputFile(path, kMaxTmxBytes, "a Tiled map");
        // Only the first match is replaced. A text that occurs in several elements, such as the
        // encoding, changes in the first of them alone.
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // Replacing at npos would throw std::out_of_range, which the callers do not catch. The
        // expectation above has already recorded the failure.
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        WriteFileBytes(path, text);
        return path;
    }
    fs::path dir_;
};

TEST_F(TmxFolder, RefusesMapsTheLevelFileCannotHold) {
    // 2147483656 is 2^31 + 8: Tiled marks a flipped tile in the top bits of its id, and the level
    // file has no place for that. In the last case 4096 x 15 is only 61440 cells, far below the
    // cell limit, so the refusal must come from the mismatch with the map's size.
    const std::pair<std::pair<std::string, std::string>, const char*> cases[] = {
        {{"name=\"front\"", "name=\"fore\""}, "unknown layer fore"},
        {{"name=\"spawns\"", "name=\"front\""}, "appears twice"},
        {{"<data encoding=\"csv\">\n0,", "<data encoding=\"csv\">\n2147483656,"}, "flipped"},
        {{"encoding=\"csv\"", "encoding=\"base64\""}, "CSV"},
        {{"orientation=\"orthogonal\"", "orientation=\"isometric\""}, "orthogonal"},
        {{"</map>", "<objectgroup id=\"9\" name=\"things\"/>\n</map>"}, "unknown layer things"},
        {{"</map>", "stray text</map>"}, "text outside its elements"},
        // Sizes beyond the cell limit are refused before any cell is decoded.
        {{"width=\"20\" height=\"15\" tile", "width=\"4096\" height=\"4096\" tile"},
         "the map is 4096 x 4096 cells, more than 16 million"},
        {{"name=\"back\" width=\"20\" height=\"15\"",
          "name=\"back\" width=\"4096\" height=\"4000\""},
         "more than 16 million cells in total"},
        {{"name=\"spawns\" width=\"20\"", "name=\"spawns\" width=\"4096\""},
         "layer spawns must have the map's size"},
    };
    for (const auto& [edit, reason] : cases) {
        try {
            ReadTmx(Edited(edit.first, edit.second));
            ADD_FAILURE() << reason << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(TmxFolder, RefusesTilesOfTheWrongTilesetAndMissingLayers) {
    Level level = FlatLevel();
    level.spawns[0] = kSpawnCrawler;
    const std::string path = Path("wrong.tmx");
    WriteTmx(level, path, ".");
    std::string text = ReadInputFile(path, kMaxTmxBytes, "a Tiled map");
    // The spawn code's global id (49 + 4) moved into the main layer.
    const size_t main = text.find("name=\"main\"");
    // Row 0 of the main layer is empty, so the first line of its data starts with 0. The search
    // starts at the layer's name to pass over the layers before it, and the + 1 below steps over
    // the line break.
    const size_t firstZero = text.find("\n0,", main);
    text.replace(firstZero + 1, 1, "53");
    WriteFileBytes(path, text);
    EXPECT_THROW(ReadTmx(path), std::runtime_error);

    // Writes the map afresh, which drops the wrong tile, so the missing layer is the only thing
    // left to refuse.
    WriteTmx(FlatLevel(), path, ".");
    text = ReadInputFile(path, kMaxTmxBytes, "a Tiled map");
    const size_t back = text.find(" <layer id=\"1\"");
    // The closing tag and its line break are 9 characters, so the whole element goes and the XML
    // stays well formed.
    const size_t backEnd = text.find("</layer>\n", back) + 9;
    text.erase(back, backEnd - back);
    WriteFileBytes(path, text);
    try {
        ReadTmx(path);
        ADD_FAILURE() << "a map without a back layer was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("back is missing"), std::string::npos);
    }
}

// A tileset file that is not one is reported with its own name and what is wrong with it.
TEST_F(TmxFolder, NamesTheTilesetFileThatIsNotATileset) {
    // An empty text and a null pointer are different cases: the first makes an empty file, the
    // second a folder of that name.
    const std::pair<const char*, const char*> cases[] = {
        {"<map width=\"20\"/>", "root element is <map>"},
        {"<tileset name=\"tiles\" tilecount=", "not a readable XML file"},
        {"<tileset name=\"tiles\" tilewidth=\"32\" tileheight=\"32\"/>", "has no tilecount"},
        {"", "not a readable XML file"},
        {nullptr, "a folder, not a file"},  // a folder in its place
    };
    for (const auto& [tileset, reason] : cases) {
        // Clears what the case before left behind, be it a file or a folder.
        fs::remove_all(Path("other.tsx"));
        if (tileset != nullptr) {
            WriteFileBytes(Path("other.tsx"), tileset);
        } else {
            fs::create_directory(Path("other.tsx"));
        }
        try {
            ReadTmx(Edited("source=\"tiles.tsx\"", "source=\"other.tsx\""));
            ADD_FAILURE() << reason << ": the file was taken as a tileset";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The map itself is edited.tmx, so finding this path proves that the message blames
            // the tileset and not the map that refers to it.
            EXPECT_NE(message.find(Path("other.tsx")), std::string::npos) << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
    }
}

TEST_F(TmxFolder, ShippedLevelsRoundTripByteForByte) {
    for (int i = 0; i < 10; ++i) {
        const std::string tmx = std::string(LEVELS_SRC_DIR) + "/lvl" + std::to_string(i) + ".tmx";
        const Level level = ReadTmx(tmx);
        CheckLevelRules(level);
        const std::string bytes = WriteMap(level);
        // The comparison is made on level file bytes, not on the .tmx text, so a shipped map may
        // be laid out differently from what WriteTmx produces.
        WriteTmx(ParseMap(bytes), Path("back.tmx"), ".");
        EXPECT_EQ(WriteMap(ReadTmx(Path("back.tmx"))), bytes) << tmx;
        EXPECT_GE(level.width, 20);
        EXPECT_GE(level.height, 15);
        EXPECT_TRUE(CheckSpawnCells(level).empty()) << tmx;
    }
}

// The pictures that take two tiles stay whole in every shipped level: each cloud half
// (11 left, 12 right) has its other half beside it in the same layer, and each tree
// trunk (24) goes up to a crown (25) or ends under a Solid tile it holds up.
TEST(ShippedLevels, CloudsAndTreesAreWhole) {
    constexpr int32_t kCloudLeft = 11, kCloudRight = 12, kTrunk = 24, kCrown = 25;
    for (int i = 0; i < 10; ++i) {
        const std::string tmx = std::string(LEVELS_SRC_DIR) + "/lvl" + std::to_string(i) + ".tmx";
        const Level level = ReadTmx(tmx);
        for (int l = 0; l < kLayerCount; ++l) {
            const TileLayer& layer = level.layers[l];
            for (int r = 0; r < layer.rows; ++r) {
                for (int c = 0; c < layer.columns; ++c) {
                    // At the edges the checks below ask for column -1, row -1 or one column past
                    // the last, so they rely on GetTile giving an answer for cells outside the
                    // layer.
                    const int32_t tile = layer.GetTile(c, r);
                    const std::string where = tmx + " layer " + kLayerNames[l] + " column " +
                                              std::to_string(c) + ", row " + std::to_string(r);
                    if (tile == kCloudLeft) {
                        EXPECT_EQ(layer.GetTile(c + 1, r), kCloudRight) << where;
                    } else if (tile == kCloudRight) {
                        EXPECT_EQ(layer.GetTile(c - 1, r), kCloudLeft) << where;
                    } else if (tile == kTrunk) {
                        // Trunk and crown are looked for in the trunk's own layer, but the Solid
                        // tile always in the main layer, whichever layer the tree is painted in.
                        const int32_t above = layer.GetTile(c, r - 1);
                        EXPECT_TRUE(above == kTrunk || above == kCrown ||
                                    AttributeOf(level.Main().GetTile(c, r - 1)) == Solid)
                            << where;
                    }
                }
            }
        }
    }
}

TEST(PlayerMotion, RestsOnTheFloorAndJumpsSixtySixPixels) {
    const Level level = FlatLevel();
    const TileGrid main = level.Main().Grid();
    SearchState state;
    state.player = PlayerAtSpawn(1, 11);  // stands on row 13
    // A reference, so s shows the new state after every StepPlayer call.
    const PlayerState& s = state.player;
    StepPlayer(main, state, {});
    StepPlayer(main, state, {});
    // Resting is not vy 0: the player keeps a speed of 1 while y stays at 368.
    EXPECT_EQ(s.y, 32 * 11 + 16);
    EXPECT_EQ(s.vy, 1);
    EXPECT_EQ(s.motion, Standing);
    const int ground = s.y;
    int top = s.y;
    HeldKeys up;  // held through the whole jump and the landing: one jump only
    up.up = true;
    for (int i = 0; i < 40; ++i) {
        StepPlayer(main, state, up);
        // y grows downwards, so the highest point is the smallest y.
        top = std::min(top, s.y);
    }
    // 66 pixels are just over two cells of 32. The wall heights in the Reachability tests rest on
    // this number.
    EXPECT_EQ(ground - top, 66);
    EXPECT_EQ(s.y, ground);
}

TEST(PlayerMotion, FindsAnExitOnlyInTheDirectionOfMotion) {
    Level level = FlatLevel();
    const TileGrid main = level.Main().Grid();
    // Standing right next to the door does not end the level; walking into it does.
    SearchState state;
    // Column 17 ends at x = 576, exactly where the door's column 18 begins: the player touches the
    // door without overlapping it.
    state.player = PlayerAtSpawn(17, 11);
    PlayerEvents r = StepPlayer(main, state, {});
    // The second update lets the player settle first, so only the result of standing still is
    // checked.
    r = StepPlayer(main, state, {});
    EXPECT_FALSE(r.exit);
    HeldKeys right;
    right.right = true;
    r = StepPlayer(main, state, right);
    EXPECT_TRUE(r.exit);
}

TEST(Reachability, FollowsTheJumpLimitsAndAvoidsHazards) {
    Level open = FlatLevel();
    // Without creature zones the search minds only the tiles.
    SearchResult found = SearchLevel(open, SearchGoal::kExit, nullptr);
    ASSERT_TRUE(found.found);
    // 4 pixels per update from x = 32 until the right edge touches the door at x = 576.
    EXPECT_EQ(found.keys.size(), 129u);

    Level step = FlatLevel();  // a wall two cells high can be jumped, three cannot
    SetMain(step, 10, 12, 9);
    // The wall stands on the floor of row 13. Two cells are 64 pixels, within the jump of 66; the
    // third cell added below makes it 96.
    SetMain(step, 10, 11, 9);
    EXPECT_TRUE(SearchLevel(step, SearchGoal::kExit, nullptr).found);
    SetMain(step, 10, 10, 9);
    EXPECT_FALSE(SearchLevel(step, SearchGoal::kExit, nullptr).found);

    Level spikes = FlatLevel();  // a strip of spikes too wide to jump
    // Five cells, 160 pixels, lying on the floor in row 12.
    for (int c = 6; c < 11; ++c) {
        SetMain(spikes, c, 12, 26);
    }
    EXPECT_FALSE(SearchLevel(spikes, SearchGoal::kExit, nullptr).found);
    Level gap = FlatLevel();  // a bottomless gap of three cells is jumped
    // Both floor rows are cleared, so nothing catches a fall. The same gap then gives the kFallOut
    // search its way out.
    for (int c = 8; c < 11; ++c) {
        SetMain(gap, c, 13, 0);
        SetMain(gap, c, 14, 0);
    }
    EXPECT_TRUE(SearchLevel(gap, SearchGoal::kExit, nullptr).found);
    EXPECT_TRUE(SearchLevel(gap, SearchGoal::kFallOut, nullptr).found);
}

TEST(Reachability, GivesUpWithItsReasonAtTheStateLimit) {
    const Level wide = FlatLevel(400, 15);
    // The door is at x = 12736, so even the straight walk takes over 3000 updates and 500 states
    // cannot reach it. The full search below shows that the limit, not the level, caused the
    // failure.
    const SearchResult cut = SearchLevel(wide, SearchGoal::kExit, nullptr, 500);
    EXPECT_FALSE(cut.found);
    EXPECT_NE(cut.failure.find("gave up after 500 states"), std::string::npos) << cut.failure;
    const SearchResult whole = SearchLevel(wide, SearchGoal::kExit, nullptr);
    ASSERT_TRUE(whole.found);
    EXPECT_GT(whole.statesVisited, 500u);
}

TEST(Reachability, KeepsClearOfEveryPlaceACreatureCanBe) {
    Level level = FlatLevel();
    level.spawns[11 * 20 + 8] = kSpawnWanderer;  // walks the floor between spawn and door
    // Built after the Wanderer is placed, since the zones are worked out from the level's spawns.
    const CreatureZones zones(level);
    // The search without zones passes straight through the Wanderer, which shows that the tiles
    // are no obstacle and only the zones close the way.
    EXPECT_TRUE(SearchLevel(level, SearchGoal::kExit, nullptr).found);
    EXPECT_FALSE(SearchLevel(level, SearchGoal::kExit, &zones).found);
}

TEST(SpawnCells, ReportsCreaturesInRockAndOverNothing) {
    Level level = FlatLevel();                   // floor on rows 13 and 14
    // A Crawler in row 12 rests on row 13, while a Wanderer in the same row is two cells tall and
    // reaches into it.
    level.spawns[12 * 20 + 2] = kSpawnCrawler;   // stands on the floor: fine
    level.spawns[12 * 20 + 4] = kSpawnWanderer;  // its lower half in the floor
    level.spawns[5 * 20 + 8] = kSpawnCrawler;    // in the air
    level.spawns[13 * 20 + 15] = kSpawnCrawler;  // in the floor
    level.spawns[13 * 20 + 11] = kSpawnFlyer;    // in the floor
    const std::vector<std::string> problems = CheckSpawnCells(level);
    // The order counts as well: problems come column by column from the left (4, 8, 11, 15), not
    // by row, or the Crawler in row 5 would be first.
    const std::vector<std::string> expected = {
        "Wanderer at column 4, row 12 sits inside a Solid tile",
        "Crawler at column 8, row 5 stands over nothing",
        "Flyer at column 11, row 13 sits inside a Solid tile",
        "Crawler at column 15, row 13 sits inside a Solid tile"};
    EXPECT_EQ(problems, expected);
}

}  // namespace

// Hand-made scripts give their keys back to the whole game's script: what the writer
// wrote for a level is read back frame for frame, also after a death and with several
// key changes in one update.
TEST(InputScript, ReadsTheKeysOfALevelBackAsWritten) {
    auto keys = [](const char* pattern) {
        // Three letters a frame: Left, Right, Up.
        EXPECT_EQ(std::strlen(pattern) % 3, 0u) << pattern;
        std::vector<HeldKeys> frames;
        // Looks at all three characters before using them, so an incomplete last frame is dropped
        // and never read past the end.
        for (const char* p = pattern; p[0] != 0 && p[1] != 0 && p[2] != 0; p += 3) {
            // A letter counts only in its own place, and anything else there means the key is up:
            // "LR-" holds Left and Right, "--U" only Up.
            frames.push_back({p[0] == 'L', p[1] == 'R', p[2] == 'U'});
        }
        return frames;
    };
    LevelPlan first;
    first.levelIndex = 3;
    // Two frames of an attempt that ends in death. They go into the script too, but ReadFinishKeys
    // must return only the ten frames of finish.
    first.death = keys("-R--R-");
    first.finish = keys("-R--RU-R---L-L--LU--LR-LRU----");
    LevelPlan second;
    second.levelIndex = 4;
    // In the third frame Left and Right go down as Up is let go: three changes in one update.
    second.finish = keys("--U--ULR-------R-----");
    const std::string script = WritePlaythroughScript({first, second});
    // Both plans end in frames without a key, where nothing changes any more. Their number must
    // survive as well, so the length gets a check of its own that shows both values.
    EXPECT_EQ(ReadFinishKeys(script, 3).size(), first.finish.size());
    auto same = [](const std::vector<HeldKeys>& a, const std::vector<HeldKeys>& b) {
        // Has to come first, as the loop uses a's length to index b.
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t f = 0; f < a.size(); ++f) {
            if (a[f].left != b[f].left || a[f].right != b[f].right || a[f].up != b[f].up) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(ReadFinishKeys(script, 3), first.finish));
    EXPECT_TRUE(same(ReadFinishKeys(script, 4), second.finish));
    // A level the script does not contain is an error, not an empty list of keys.
    EXPECT_THROW(ReadFinishKeys(script, 5), std::runtime_error);
    EXPECT_THROW(ReadFinishKeys("# level 2: play from update 30, exit in update 40\n31 up\n", 2),
                 std::runtime_error);
}
