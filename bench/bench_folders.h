#pragma once
// The folders the benchmarks read from, fixed when the build is configured. The build defines
// HALVORN_GAME_DATA_DIR and HALVORN_ITEM_SAMPLES_DIR as these names and defines the names in one
// generated source file, so every benchmark source compiles the same in every checkout and the
// compiler cache shares its object.

namespace halvorn::bench_support {

extern const char GAME_DATA_DIR[];
extern const char ITEM_SAMPLES_DIR[];

}  // namespace halvorn::bench_support
