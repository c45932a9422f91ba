# The fuzzers' coverage counters go only into the code the fuzz targets parse with: the libraries holding the
# parsers, the game's two parser sources and the targets themselves. Everything else in the sanitizer tree
# (the game's frame code, physics, rendering, the tests) runs without them, at plain sanitizer speed; with a
# counter and a comparison hook in every branch of every inlined header, the play tests ran four times slower.
# A new fuzz target adds the library or source holding its parser here.
# The counters libFuzzer's -fsanitize=fuzzer-no-link would add, spelled out: that flag is a language option,
# and a precompiled header shared with sources built without it would be refused.
set(MARBO_FUZZ_COVERAGE -fsanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table,stack-depth)
foreach(_target marbo_core marbo_content marbo_input marbo_platform marbo_audio marbo_text)
  target_compile_options(${_target} PRIVATE ${MARBO_FUZZ_COVERAGE})
endforeach()
set_source_files_properties(${CMAKE_SOURCE_DIR}/game/ads/ads_data.cpp ${CMAKE_SOURCE_DIR}/game/online/leaderboard_text.cpp
                            DIRECTORY game PROPERTIES COMPILE_OPTIONS "${MARBO_FUZZ_COVERAGE}")
