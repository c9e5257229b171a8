zentra_fuzz(fuzz_pascal_loader SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_pascal_loader.cpp LIBS zentra_pascal
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_pascal_loader)
