#include "lang/uLang.h"

#include <QLocale>
#include <QProcessEnvironment>

namespace zentra {

namespace {

struct FieldRef {
    const char* name;
    QString TLang::*member;
};

// Fields in record order that can be reached by name.
const FieldRef kNamedFields[] = {
    {"Open_report_designer", &TLang::Open_report_designer},
    {"Your_computer_does_not_have_Excel", &TLang::Your_computer_does_not_have_Excel},
    {"Entry_to_edit_is_no_selected", &TLang::Entry_to_edit_is_no_selected},
    {"Unable_to_determine_the_record_ID", &TLang::Unable_to_determine_the_record_ID},
    {"Please_select_record_in_grid", &TLang::Please_select_record_in_grid},
    {"Report_file_not_found", &TLang::Report_file_not_found},
    {"Entry_to_be_deleted_is_not_selected", &TLang::Entry_to_be_deleted_is_not_selected},
    {"Are_you_sure_you_want_to_delete_the_record", &TLang::Are_you_sure_you_want_to_delete_the_record},
    {"The_database_file_is_not_found", &TLang::The_database_file_is_not_found},
    {"Not_a_number", &TLang::Not_a_number},
    {"Are_you_sure_you_want_to_delete_the_image_from_the_database", &TLang::Are_you_sure_you_want_to_delete_the_image_from_the_database},
    {"There_is_no_file_to_save", &TLang::There_is_no_file_to_save},
    {"Do_you_really_want_to_delete_the_file_from_the_database", &TLang::Do_you_really_want_to_delete_the_file_from_the_database},
    {"Restart_the_program_to_apply_the_settings", &TLang::Restart_the_program_to_apply_the_settings},
    {"This_Field_is_required", &TLang::This_Field_is_required},
    {"Not_permitted_to_use_ComboBox_for_saving_record", &TLang::Not_permitted_to_use_ComboBox_for_saving_record},
    {"Saving_or_opening_file_from_database", &TLang::Saving_or_opening_file_from_database},
    {"Select_file_stored_in_database", &TLang::Select_file_stored_in_database},
    {"Export_image_from_database", &TLang::Export_image_from_database},
    {"Open_image_to_save_the_database", &TLang::Open_image_to_save_the_database},
    {"Delete_Image", &TLang::Delete_Image},
    {"Calculated_field", &TLang::Calculated_field},
    {"Counter_field", &TLang::Counter_field},
    {"Open_file", &TLang::Open_file},
    {"Save_file", &TLang::Save_file},
    {"Delete_file", &TLang::Delete_file},
    {"Open_folder_with_file", &TLang::Open_folder_with_file},
    {"Clear", &TLang::Clear},
    {"Open", &TLang::Open},
    {"Component", &TLang::Component},
    {"No_data_to_add", &TLang::No_data_to_add},
    {"File_not_found", &TLang::File_not_found},
    {"Confirm", &TLang::Confirm},
    {"Error", &TLang::Error},
    {"Info", &TLang::Info},
    {"Yes", &TLang::Yes},
    {"No", &TLang::No},
};

void fillEnglish(TLang& l)
{
    l.Your_computer_does_not_have_Excel = QStringLiteral("Your computer does not have Excel");
    l.Entry_to_edit_is_no_selected = QStringLiteral("No record selected for editing.");
    l.Unable_to_determine_the_record_ID = QStringLiteral("Unable to determine the record ID");
    l.Please_select_record_in_grid = QStringLiteral("Please, select record in grid.");
    l.Report_file_not_found = QStringLiteral("Report file not found");
    l.Entry_to_be_deleted_is_not_selected = QStringLiteral("No record selected to delete.");
    l.Are_you_sure_you_want_to_delete_the_record = QStringLiteral("Are you sure you want to delete the record?");
    l.The_database_file_is_not_found = QStringLiteral("The database file is not found.");
    l.Not_a_number = QStringLiteral("Not a number.");
    l.Are_you_sure_you_want_to_delete_the_image_from_the_database = QStringLiteral("Are you sure you want to delete the image from the database?");
    l.There_is_no_file_to_save = QStringLiteral("There is no file to save.");
    l.Do_you_really_want_to_delete_the_file_from_the_database = QStringLiteral("Do you really want to delete the file from the database?");
    l.Restart_the_program_to_apply_the_settings = QStringLiteral("Restart the program to apply the settings.");
    l.This_Field_is_required = QStringLiteral("This field is required. Please enter a value for the field.");
    l.Not_permitted_to_use_ComboBox_for_saving_record = QStringLiteral("Not permitted to use ComboBox with the property MultiSelect=True for saving record.");
    l.Saving_or_opening_file_from_database = QStringLiteral("Saving or opening a file from the database");
    l.Select_file_stored_in_database = QStringLiteral("Select a file to be stored in the database");
    l.Export_image_from_database = QStringLiteral("Export image from the database");
    l.Open_image_to_save_the_database = QStringLiteral("Open an image to save in the database");
    l.Delete_Image = QStringLiteral("Delete image");
    l.Calculated_field = QStringLiteral("Calculated field");
    l.Counter_field = QStringLiteral("Counter");
    l.Open_file = QStringLiteral("Open file");
    l.Save_file = QStringLiteral("Save file");
    l.Delete_file = QStringLiteral("Delete file");
    l.Open_folder_with_file = QStringLiteral("Open folder with file");
    l.Clear = QStringLiteral("Clear");
    l.Open = QStringLiteral("Open");
    l.Component = QStringLiteral("Component");
    l.No_data_to_add = QStringLiteral("No data to add.");
    l.File_not_found = QStringLiteral("File not found.");
    l.Confirm = QStringLiteral("Confirm");
    l.Error = QStringLiteral("Error");
    l.Info = QStringLiteral("Information");
    l.Set_marker = QStringLiteral("Set marker");
    l.Set_marker_at_address = QStringLiteral("Set marker at address");
    l.Delete_marker = QStringLiteral("Delete marker");
    l.Address = QStringLiteral("Address");
    l.Yes = QStringLiteral("Yes");
    l.No = QStringLiteral("No");
    l.None = QStringLiteral("None");
}

void fillRussian(TLang& l)
{
    l.Your_computer_does_not_have_Excel = QStringLiteral("На вашем компьютере не установлен Excel.");
    l.Entry_to_edit_is_no_selected = QStringLiteral("Не выбрана запись для редактирования.");
    l.Unable_to_determine_the_record_ID = QStringLiteral("Не удалось определить идентификатор записи.");
    l.Please_select_record_in_grid = QStringLiteral("Пожалуйста, выберите запись в таблице.");
    l.Report_file_not_found = QStringLiteral("Файл отчета не найден");
    l.Entry_to_be_deleted_is_not_selected = QStringLiteral("Запись для удаления не выбрана.");
    l.Are_you_sure_you_want_to_delete_the_record = QStringLiteral("Вы действительно желаете удалить запись?");
    l.The_database_file_is_not_found = QStringLiteral("Файл базы не найден.");
    l.Not_a_number = QStringLiteral("Не является числом.");
    l.Are_you_sure_you_want_to_delete_the_image_from_the_database = QStringLiteral("Вы действительно желаете удалить изображение из базы данных?");
    l.There_is_no_file_to_save = QStringLiteral("Нет файла для сохранения.");
    l.Do_you_really_want_to_delete_the_file_from_the_database = QStringLiteral("Вы действительно желаете удалить файл из базы данных?");
    l.Restart_the_program_to_apply_the_settings = QStringLiteral("Для применения настроек, необходимо перезапустить приложение.");
    l.This_Field_is_required = QStringLiteral("Данное поле обязательное для заполнения.");
    l.Not_permitted_to_use_ComboBox_for_saving_record = QStringLiteral("Нельзя использовать ComboBox со свойством MultiSelect=True для сохранения записи.");
    l.Saving_or_opening_file_from_database = QStringLiteral("Сохранение или открытие файла из базы данных");
    l.Select_file_stored_in_database = QStringLiteral("Выбрать файл для сохранения в базу данных");
    l.Export_image_from_database = QStringLiteral("Сохранить изображение в файл");
    l.Open_image_to_save_the_database = QStringLiteral("Выбрать изображение для сохранения в базу данных");
    l.Delete_Image = QStringLiteral("Удалить изображение");
    l.Calculated_field = QStringLiteral("Выч. поле");
    l.Counter_field = QStringLiteral("Счетчик");
    l.Open_file = QStringLiteral("Открыть файл");
    l.Save_file = QStringLiteral("Сохранить файл");
    l.Delete_file = QStringLiteral("Удалить файл");
    l.Open_folder_with_file = QStringLiteral("Открыть папку с файлом");
    l.Clear = QStringLiteral("Очистить");
    l.Open = QStringLiteral("Открыть");
    l.Component = QStringLiteral("Компонент");
    l.No_data_to_add = QStringLiteral("Нет данных для добавления.");
    l.File_not_found = QStringLiteral("Файл не найден.");
    l.Confirm = QStringLiteral("Подтверждение");
    l.Error = QStringLiteral("Ошибка");
    l.Info = QStringLiteral("Информация");
    l.Set_marker = QStringLiteral("Установить маркер");
    l.Set_marker_at_address = QStringLiteral("Установить маркер по адресу");
    l.Delete_marker = QStringLiteral("Удалить маркер");
    l.Address = QStringLiteral("Адрес");
    l.Yes = QStringLiteral("Да");
    l.No = QStringLiteral("Нет");
    l.None = QStringLiteral("Пусто");
}

} // namespace

TLang& Lang()
{
    static TLang lang;
    return lang;
}

bool isRussianLocaleName(const QString& name)
{
    const QLocale locale(name);
    switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Kazakh:
    case QLocale::Armenian:
    case QLocale::Kyrgyz:
    case QLocale::Tajik:
        return true;
    case QLocale::Azerbaijani:
        return locale.script() == QLocale::CyrillicScript;
    default:
        return false;
    }
}

bool IsRussianLocale()
{
    // The user's language as the C library sees it: LC_ALL, then LC_MESSAGES, then LANG.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = env.value(QLatin1String(var));
        if (!value.isEmpty() && value != QLatin1String("C") && value != QLatin1String("POSIX"))
            return isRussianLocaleName(value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
        if (!value.isEmpty())
            return false;
    }
    return false;
}

void FillLangTexts(bool russian)
{
    TLang& l = Lang();
    l = TLang{};
    fillEnglish(l);
    if (russian)
        fillRussian(l);
}

QString GetFieldByName(const QString& name)
{
    for (const FieldRef& f : kNamedFields)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return Lang().*f.member;
    return {};
}

void SetFieldByName(const QString& name, const QString& value)
{
    for (const FieldRef& f : kNamedFields)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
            Lang().*f.member = value;
            return;
        }
}

} // namespace zentra
