#include "platform/vcl/ValueListEditor.h"

#include "platform/vcl/ClassBuilder.h"

#include <QTableWidget>
#include <stdexcept>

namespace vcl {

const ClassInfo& TValueListEditor::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TValueListEditor>("TValueListEditor", &TStringGrid::staticClassInfo())
            .strings("Strings", &TValueListEditor::Strings)
            .strings("TitleCaptions", &TValueListEditor::TitleCaptions)
            .method("InsertRow", "function InsertRow(const KeyName, Value: string; Append: Boolean): Integer",
                    [](TValueListEditor& e, QVariantList& a) {
                        return QVariant(e.InsertRow(a.value(0).toString(), a.value(1).toString(), a.value(2).toBool()));
                    })
            .method("DeleteRow", "procedure DeleteRow(ARow: Integer)",
                    [](TValueListEditor& e, QVariantList& a) {
                        e.DeleteRow(a.value(0).toInt());
                        return QVariant();
                    })
            .method("FindRow", "function FindRow(const KeyName: string; var Row: Integer): Boolean",
                    [](TValueListEditor& e, QVariantList& a) {
                        int row = -1;
                        const bool found = e.FindRow(a.value(0).toString(), row);
                        a = {a.value(0), row};
                        return QVariant(found);
                    })
            .creatable()
            .build();
    return info;
}

TValueListEditor::TValueListEditor(TComponent* owner)
    : TStringGrid(owner), m_strings(std::make_unique<rtl::TStringList>()),
      m_titles(std::make_unique<rtl::TStringList>())
{
    SetColCount(2);
    SetFixedCols(0);
    SetOptions(Options() | setOf({goEditing, goColSizing}));
    m_titles->Add(u"Key");
    m_titles->Add(u"Value");
    m_strings->OnChange = [this](rtl::TStringList&) { showStrings(); };
    m_titles->OnChange = [this](rtl::TStringList&) { showTitles(); };
    QObject::connect(Table(), &QTableWidget::cellChanged, this, [this](int row, int col) { cellEdited(row, col); });
    showTitles();
    showStrings();
}

TValueListEditor::~TValueListEditor()
{
    m_strings->OnChange = nullptr;
    m_titles->OnChange = nullptr;
}

// The line of a grid row; rows outside the lines are an error.
int TValueListEditor::lineOf(int row) const
{
    if (row < 1 || row > m_strings->Count())
        throw std::out_of_range("Grid index out of range (row " + std::to_string(row) + ")");
    return row - 1;
}

void TValueListEditor::showStrings()
{
    m_showing = true;
    const int lines = m_strings->Count();
    SetRowCount(std::max(2, lines + 1));
    for (int i = 0; i < std::max(1, lines); ++i) {
        SetCell(0, i + 1, i < lines ? QString::fromStdU16String(m_strings->Names(i)) : QString());
        SetCell(1, i + 1, i < lines ? QString::fromStdU16String(m_strings->ValueFromIndex(i)) : QString());
    }
    m_showing = false;
}

void TValueListEditor::showTitles()
{
    m_showing = true;
    for (int col = 0; col < 2; ++col)
        SetCell(col, 0, col < m_titles->Count() ? QString::fromStdU16String(m_titles->Get(col)) : QString());
    m_showing = false;
}

// A user's edit of a key or value cell rewrites its line; an edit of the
// blank row of an empty editor makes the first line.
void TValueListEditor::cellEdited(int row, int col)
{
    if (m_showing || row < 1 || col > 1)
        return;
    const QString line = Cell(0, row) + QLatin1Char('=') + Cell(1, row);
    if (row > m_strings->Count())
        m_strings->Add(line.toStdU16String());
    else
        m_strings->Put(row - 1, line.toStdU16String());
}

QString TValueListEditor::Key(int row) const
{
    return QString::fromStdU16String(m_strings->Names(lineOf(row)));
}

void TValueListEditor::SetKey(int row, const QString& key)
{
    const int line = lineOf(row);
    m_strings->Put(line, (key + QLatin1Char('=')).toStdU16String() + m_strings->ValueFromIndex(line));
}

QString TValueListEditor::Value(const QString& key) const
{
    return QString::fromStdU16String(m_strings->Values(key.toStdU16String()));
}

void TValueListEditor::SetValue(const QString& key, const QString& value)
{
    const int line = m_strings->IndexOfName(key.toStdU16String());
    const std::u16string text = (key + QLatin1Char('=') + value).toStdU16String();
    // Setting an empty value keeps the line, unlike a string list's Values.
    if (line >= 0)
        m_strings->Put(line, text);
    else
        m_strings->Add(text);
}

int TValueListEditor::InsertRow(const QString& key, const QString& value, bool append)
{
    const std::u16string text = (key + QLatin1Char('=') + value).toStdU16String();
    const int count = m_strings->Count();
    const int line = append || count == 0 ? count : std::clamp(Row() - 1, 0, count);
    m_strings->Insert(line, text);
    return line + 1;
}

void TValueListEditor::DeleteRow(int row)
{
    m_strings->Delete(lineOf(row));
}

bool TValueListEditor::FindRow(const QString& key, int& row) const
{
    const int line = m_strings->IndexOfName(key.toStdU16String());
    row = line >= 0 ? line + 1 : -1;
    return line >= 0;
}

} // namespace vcl
