// The text of a play frame while a sign is shown: the sign's two lines and the level
// number in the default face, drawn onto the back buffer as the frame does.
#include <benchmark/benchmark.h>

#include "platform/graphics/font.h"
#include "platform/graphics/surface.h"

namespace {

constexpr uint32_t kSignColour = 0x00C00000;
constexpr const char* kSignTitle = "Auf dem Schild steht:";
constexpr const char* kSignText =
    "Pfeil links/rechts: laufen, Pfeil hoch: springen, T\xFCr: Ausgang, Escape: Ende";

void BM_SignFrameText(benchmark::State& state) {
    Surface back;
    back.Create(640, 480);
    Font& font = Font::Default();
    if (font.IsEmpty()) {
        state.SkipWithError("no default face");
        return;
    }
    for (auto _ : state) {
        font.Draw(back.GetView(), 64, 128, kSignTitle, kSignColour);
        font.Draw(back.GetView(), 64, 160, kSignText, kSignColour);
        font.Draw(back.GetView(), 72, 96, "01", 0x0000FF00);
        benchmark::DoNotOptimize(back.GetPixels());
    }
}
BENCHMARK(BM_SignFrameText)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
