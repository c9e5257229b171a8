zentra_fuzz(fuzz_pascal_parser SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_pascal_parser.cpp LIBS zentra_pascal
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_pascal_parser ${PROJECT_SOURCE_DIR}/tests/pascal/conformance)
