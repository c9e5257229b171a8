zentra_fuzz(fuzz_pascal_run SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_pascal_run.cpp LIBS zentra_pascal
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_pascal_run ${PROJECT_SOURCE_DIR}/tests/pascal/conformance
            RUNS 1000)
