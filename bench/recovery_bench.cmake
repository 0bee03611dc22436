# recovery_bench: the recovery journal's per-key cost in a 1 MB entry (on
# beside off), and the kill test (SIGKILLs while a driven editor types).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
add_executable(recovery_bench ${CMAKE_CURRENT_LIST_DIR}/recovery_bench.cpp)
target_link_libraries(recovery_bench PRIVATE kivor_gui Qt6::Test)
