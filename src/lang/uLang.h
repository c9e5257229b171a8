#pragma once
// The runtime's own message texts, English or Russian, filled once at start-up.
#include <QString>

namespace zentra {

struct TLang {
    QString Open_report_designer;
    QString Your_computer_does_not_have_Excel;
    QString Entry_to_edit_is_no_selected;
    QString Unable_to_determine_the_record_ID;
    QString Please_select_record_in_grid;
    QString Report_file_not_found;
    QString Entry_to_be_deleted_is_not_selected;
    QString Are_you_sure_you_want_to_delete_the_record;
    QString The_database_file_is_not_found;
    QString Not_a_number;
    QString Are_you_sure_you_want_to_delete_the_image_from_the_database;
    QString There_is_no_file_to_save;
    QString Do_you_really_want_to_delete_the_file_from_the_database;
    QString Restart_the_program_to_apply_the_settings;
    QString This_Field_is_required;
    QString Not_permitted_to_use_ComboBox_for_saving_record;
    QString Saving_or_opening_file_from_database;
    QString Select_file_stored_in_database;
    QString Export_image_from_database;
    QString Open_image_to_save_the_database;
    QString Delete_Image;
    QString Calculated_field;
    QString Counter_field;
    QString Open_file;
    QString Save_file;
    QString Delete_file;
    QString Open_folder_with_file;
    QString Clear;
    QString Open;
    QString Component;
    QString No_data_to_add;
    QString File_not_found;
    QString Confirm;
    QString Error;
    QString Info;
    QString Set_marker;
    QString Set_marker_at_address;
    QString Delete_marker;
    QString Address;
    QString Yes;
    QString No;
    QString None;
};

// The one record of texts, process-wide.
TLang& Lang();

// True when the user's language is Russian or one of the languages of the
// region whose users read Russian (Ukrainian, Belarusian, Kazakh, Armenian,
// Azerbaijani in Cyrillic, Kyrgyz, Tajik).
bool IsRussianLocale();
// The same test for a locale name such as "uk_UA" or "az-Cyrl-AZ".
bool isRussianLocaleName(const QString& name);

// Fills Lang in English, then in Russian when `russian`.
void FillLangTexts(bool russian);

// One field by its name without regard to case; only the fields reachable by
// name (the first 35 and Yes, No). Unknown names read empty and write nothing.
QString GetFieldByName(const QString& name);
void SetFieldByName(const QString& name, const QString& value);

} // namespace zentra
