#pragma once
// The folders the tests read from and the programs they start live in, fixed when the build is
// configured. The build defines HALVORN_SOURCE_DIR, HALVORN_BUILD_DIR, HALVORN_GAME_DATA_DIR and
// HALVORN_ITEM_SAMPLES_DIR as these names and defines the names in one generated source file,
// so every other test source compiles the same in every checkout and build folder and the
// compiler cache shares its object.

namespace halvorn::testing_support {

extern const char SOURCE_DIR[];
extern const char BUILD_DIR[];
extern const char GAME_DATA_DIR[];
extern const char ITEM_SAMPLES_DIR[];

}  // namespace halvorn::testing_support
