zentra_fuzz(fuzz_forms SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_forms.cpp LIBS zentra_forms
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_forms)
