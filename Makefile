# The two set-up commands of the README, and a few more for development.
#   make play [ARGS="--window 3"]   install, build the game, media and dialogs (no tests), play
#   make test                       install, build, check layering and format, run the
#                                   tests; again with ASan/UBSan
#   make check                      build and run the normal tests only: the edit-and-test loop
#   make package                    build the Debian package in build/ (cpack -G DEB)
#   make bench                      build and run the benchmarks
#   make fuzz [FUZZ_SECONDS=600]    build and run every fuzz target at once (clang)
#   make fuzz-smoke                 the same for FUZZ_SMOKE_SECONDS on the seeds only
#   make audio-report               the songs', the samples' and the playthrough mix's figures
#   make audio-report-live          the same mix played by the game in real time (4.5 minutes)
#   make windows                    cross-build Game.exe, launcher.exe, brumbix-setup.exe
#                                   and their media\ in build-windows/
#   make windows-test               cross-build the tests and run them under Wine
#   make windows-package            the Windows zip and installer in build-windows/

BUILD        ?= build
ASAN_BUILD   ?= build-asan
BENCH_BUILD  ?= build-bench
FUZZ_BUILD   ?= build-fuzz
WINDOWS_BUILD ?= build-windows
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 15
FUZZ_CORPUS  ?= $(FUZZ_BUILD)/fuzz-corpus
ARGS         ?=

.PHONY: play test check deps configure build layering format-check asan bench fuzz fuzz-build fuzz-smoke package audio-report audio-report-live windows windows-test windows-package

deps:
	scripts/install-deps

# What playing needs: the game, its media and levels, and the two dialogs; no tests.
PLAY_TARGETS ?= Game media levels launcher brumbix-setup

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

play: configure
	cmake --build $(BUILD) -j$(JOBS) --target $(PLAY_TARGETS)
	cd $(BUILD) && ./Game $(ARGS)

test: build layering format-check
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	$(MAKE) asan
	$(MAKE) fuzz-smoke

# The edit-and-test loop: the build and its normal tests, without the sanitizer build,
# the fuzz run or the install tests (make test runs them all).
check: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -E '^Install\.'

package: build
	cd $(BUILD) && cpack -G DEB

# The platform's and the game's layering (scripts/check-layering, the orders in
# platform/layers and game/layers): SDL only in platform's .cpp files, no game code in
# the platform, and each platform or game folder including only the folders below it.
layering:
	scripts/check-layering

# Every tracked C++ file as the checked-in .clang-format lays it out.
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer; any
# finding ends the test that meets it with a failure.
asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBRUMBIX_SANITIZE=ON -DBRUMBIX_WERROR=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBRUMBIX_BENCH=ON -DBRUMBIX_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	cd $(BENCH_BUILD) && "$$(find . -name brumbix_load_bench -type f -perm -u+x | head -n1)"
	cd $(BENCH_BUILD) && "$$(find . -name brumbix_audio_bench -type f -perm -u+x | head -n1)"
	@# The frame (for its OpenGL upload), the frame wait, the flip and the start need a
	@# real window: a virtual display when there is none.
	cd $(BENCH_BUILD) && for name in brumbix_bench brumbix_frame_wait_bench brumbix_flip_bench brumbix_start_bench; do \
	  bench="$$(find . -name $$name -type f -perm -u+x | head -n1)" && \
	  if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then "$$bench"; \
	  else xvfb-run -a -s "-screen 0 1024x768x24" "$$bench"; fi || exit 1; done

# The fuzz targets, one per reader of outside input, with the media their seeds come from.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBRUMBIX_FUZZ=ON -DBRUMBIX_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all

# Every target for FUZZ_SECONDS, all at once, growing the corpus in FUZZ_CORPUS; a
# finding fails and is saved in FUZZ_CORPUS/findings.
fuzz: fuzz-build
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_CORPUS)

# A short run of every target from the seeds alone, as part of make test.
fuzz-smoke: fuzz-build
	rm -rf $(FUZZ_BUILD)/fuzz-smoke
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_BUILD)/fuzz-smoke

# The songs as the game's module player renders them (and their stereo picture as
# libopenmpt renders them), the samples, and the scripted playthrough's mix rebuilt
# from its trace with the game's limiter. The game also
# writes its own output through SDL's disk driver; headless, it does not wait for
# the sound, so the whole run's calls land in under a second of audio: the hardest
# stacking its limiter meets. Files in $(BUILD)/audio-report: the trace, the
# rebuilt mix (mix.wav) and the game's output (game.raw, float stereo).
audio-report: build
	mkdir -p $(BUILD)/audio-report
	cd $(BUILD) && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio-report/game.raw \
	  ./Game --headless --seed 1 --input $(CURDIR)/tests/levels/game.input \
	  --trace audio-report/trace.jsonl
	cd $(BUILD) && ./tools/audio/audio-measure media/mus?.mod
	@echo
	@echo "the same songs as libopenmpt plays them (openmpt123; its output sits about 5 dB lower):"
	cp $(BUILD)/media/mus?.mod $(BUILD)/audio-report/
	cd $(BUILD)/audio-report && openmpt123 --quiet --render --samplerate 44100 --no-float \
	  --force -- mus?.mod > /dev/null && $(abspath $(BUILD))/tools/audio/audio-measure \
	  --renders mus?.mod.wav
	rm -f $(BUILD)/audio-report/mus?.mod $(BUILD)/audio-report/mus?.mod.wav
	@echo
	cd $(BUILD) && ./tools/audio/audio-mix-report . audio-report/trace.jsonl \
	  --wav audio-report/mix.wav --game-capture audio-report/game.raw

# The scripted playthrough played by the game in a real window at its own pace (on a
# virtual display from xvfb-run when there is none), its output written by SDL's disk
# driver as it goes: the mix as a player hears it, against the rebuilt one.
AUDIO_LIVE_ARGS = --window --seed 1 --input $(CURDIR)/tests/levels/game.input \
  --trace audio-report/live.jsonl
audio-report-live: build
	mkdir -p $(BUILD)/audio-report
	cd $(BUILD) && export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio-report/live.raw && \
	  if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./Game $(AUDIO_LIVE_ARGS); \
	  else xvfb-run -a -s "-screen 0 1024x768x24" ./Game $(AUDIO_LIVE_ARGS); fi
	cd $(BUILD) && ./tools/audio/audio-mix-report . audio-report/live.jsonl \
	  --game-capture audio-report/live.raw

# Windows, cross-built with mingw-w64 against the static libraries of scripts/windows-deps
# (built once into the versioned cache): Game.exe, launcher.exe, brumbix-setup.exe and
# media\ beside them in $(WINDOWS_BUILD)/, the media made by the host build's own mkmedia
# and levelc.
WINDOWS_TARGETS ?= Game media levels launcher brumbix-setup
windows: configure
	cmake --build $(BUILD) -j$(JOBS) --target mkmedia levelc
	JOBS=$(JOBS) scripts/windows-deps
	@# The Linux build's optimisation, without its debug information: nothing reads it
	@# there, and the programs link statically.
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/windows-toolchain.cmake \
	  -DBRUMBIX_DEPS_PREFIX="$$(scripts/windows-deps --prefix)" \
	  -DBRUMBIX_HOST_BUILD=$(CURDIR)/$(BUILD)
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target $(WINDOWS_TARGETS)

# The Windows packages: brumbix-VERSION-windows-x64.zip (the three programs, media\, the
# read-me and the licences, to unpack anywhere) and brumbix-VERSION-setup.exe, its NSIS
# installer, both in $(WINDOWS_BUILD)/.
windows-package: windows
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target windows-package

# The tests that make sense on Windows, cross-built and run under Wine (ctest runs each
# through tests/support/wine_run.sh), and the whole game against the host build's Game;
# Wine is stopped when they are done.
windows-test: windows
	cmake --build $(BUILD) -j$(JOBS) --target Game
	@# Wine's prefix is made before the build lists the test programs' cases with it.
	sh tests/support/wine_run.sh $(CURDIR)/$(WINDOWS_BUILD)/wine
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)
	cd $(WINDOWS_BUILD) && status=0 && ctest --output-on-failure -j$(JOBS) || status=$$?; \
	  sh $(CURDIR)/tests/support/wine_run.sh --stop $(CURDIR)/$(WINDOWS_BUILD)/wine; exit $$status
