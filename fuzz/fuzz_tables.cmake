zentra_fuzz(fuzz_tables SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_tables.cpp LIBS zentra_sql
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_tables)
