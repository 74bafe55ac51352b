// The start-up state: random seed, frame timer, text tables, display, shared
// pictures, object set-ups, the sound library, music and samples, in this order.

#include <cstdio>

#include "game/effects/effects.h"
#include "game/objects/objects.h"
#include "game/services/random.h"
#include "game/shell/frame_timer.h"
#include "game/shell/messages.h"
#include "game/shell/run_options.h"
#include "game/shell/shell.h"
#include "game/shell/sound_errors.h"
#include "game/shell/text_tables.h"
#include "game/world/world.h"
#include "platform/audio/sound.h"
#include "platform/display/window.h"
#include "platform/files/media_folder.h"
#include "platform/files/program_name.h"
#include "platform/system/clock.h"

char g_LevelNames[kLevelCount][kLevelNameSize] = {};
char g_SignTexts[kLevelCount][kSignTextSize] = {};
int32_t g_LevelMusic[kLevelCount] = {};

Surface* g_HudPanel = nullptr;
Surface* g_LifeIcon = nullptr;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kScreenBits = 16;
constexpr int kPlacement = 2;  // the driver chooses where a picture lives
constexpr int kSoundOutput = 2;
constexpr int kMixRate = 44100;
constexpr int kSoundChannels = 32;
constexpr int32_t kSoundErrorInit = 3;  // the output device could not be opened

constexpr const char* kLevelNamesFile = "media/txt2.txt";
constexpr const char* kSignTextsFile = "media/txt0.txt";
constexpr const char* kLevelMusicFile = "media/txt3.txt";

// Shows the failure and leaves the start-up for the shutdown, which frees what was
// made before it.
int32_t FailStartup(const char* latin1Text) {
    ShowErrorMessage(latin1Text, MessageKind::Warning);
    return STATE_SHUTDOWN;
}

// The sound library's message; when the device would not open, one line on stderr
// first gives SDL's reason and the way to play anyway.
int32_t FailSoundStartup() {
    const int32_t error = SoundGetError();
    if (error == kSoundErrorInit) {
        std::fprintf(stderr,
                     "%s: no sound device could be opened (%s); --nosound plays without "
                     "sound\n",
                     ProgramName(), SoundDeviceError());
    }
    return FailStartup(SoundErrorText(error));
}

Surface* LoadPicture(const char* fileName, bool keyFromTopLeft) {
    Surface* picture = new Surface;
    // A missing picture is no failure: the Surface stays empty and draws nothing.
    picture->LoadBmp(fileName, g_Screen->GetFrontFormat());
    if (keyFromTopLeft) {
        picture->SetColourKeyFromTopLeft();
    }
    return picture;
}

}  // namespace

int32_t StartupState() {
    const RunOptions& options = GetRunOptions();
    crt::srand(options.seedGiven ? options.seed : TimeGetTime());

    if (g_FrameTimer == nullptr) {
        g_FrameTimer = new FrameTimer;
    }
    g_FrameTimer->Start();

    // The text tables mark a media folder: every later file comes from the first
    // folder that holds all three. Without one, ./media stays in use and the read of
    // its first missing table fails with that table's message.
    ChooseMediaFolder({kLevelNamesFile, kSignTextsFile, kLevelMusicFile});
    SetGameWindowIcon("media/icon.bmp");
    if (!ReadTextRecords(kLevelNamesFile, &g_LevelNames[0][0], kLevelNameSize, kLevelCount)) {
        return FailStartup("Konnte die Datei 'media/txt2.txt' nicht lesen!");
    }
    if (!ReadTextRecords(kSignTextsFile, &g_SignTexts[0][0], kSignTextSize, kLevelCount)) {
        return FailStartup("Konnte die Datei 'txt0.txt' nicht entpacken!");
    }
    if (!ReadMusicValues(kLevelMusicFile, g_LevelMusic, kLevelCount)) {
        return FailStartup("Konnte die Datei 'txt3.txt' nicht entpacken");
    }

    // Every later draw needs the back buffer, so a display that cannot be had ends
    // the game here with a message.
    g_Screen = new Screen;
    if (!g_Screen->Create(kScreenWidth, kScreenHeight, kScreenBits)) {
        return FailStartup(
            "Konnte den Bildschirm nicht \xF6"
            "ffnen (640 x 480, 16 Bit)!");
    }
    g_ColourPacker.SetUp(g_Screen->GetFrontFormat());

    g_TileSheet = new TileSheet;
    g_TileSheet->Create(g_Screen, "media/gfx4.bmp", kCellSize, kCellSize, 0, kPlacement);
    g_TileSheet->SetColourKeyFromTopLeft();
    g_HudPanel = LoadPicture("media/gfx7.bmp", true);
    g_LifeIcon = LoadPicture("media/gfx8.bmp", false);
    g_Background = new BackgroundLayer;
    g_Background->Create(g_Screen, "media/gfx6.bmp", kPlacement);

    SetUpPlayer();
    SetUpDebris();
    SetUpCrawlers();
    SetUpWanderers();
    SetUpFlyers();

    if (!SoundVersionMatches()) {
        return FailStartup("Falsche Version der Fmod-API!");
    }
    // Without a sound device (--nosound) the songs and samples are not loaded: every
    // call is still traced and plays nothing.
    if (!options.noSound && (!SoundSetOutput(kSoundOutput) || !SoundSetWindow() ||
                             !SoundInit(kMixRate, kSoundChannels, 0))) {
        return FailSoundStartup();
    }

    // A module or sample that does not load stays silent.
    for (SongSlot& slot : g_Music) {
        slot.song = LoadSong(slot.file);
    }
    g_SampleLevelStart.sample = LoadSample(g_SampleLevelStart.file);
    g_SampleJump.sample = LoadSample(g_SampleJump.file);
    g_SampleBurst.sample = LoadSample(g_SampleBurst.file);
    for (SampleSlot& slot : g_SampleDebris) {
        slot.sample = LoadSample(slot.file);
    }
    g_SampleHurt.sample = LoadSample(g_SampleHurt.file);
    return STATE_TITLE;
}
