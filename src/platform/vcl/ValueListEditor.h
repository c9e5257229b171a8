#pragma once
// TValueListEditor: a two-column grid of "name=value" lines. Strings holds
// the lines; row 0 shows TitleCaptions and row i the line i - 1, so the grid
// has one row more than Strings has lines (and at least two rows, as an
// empty editor shows one blank line). Edits in the grid go back into
// Strings; changes to Strings redraw the grid.
#include "platform/rtl/StringList.h"
#include "platform/vcl/StringGrid.h"

namespace vcl {

class TValueListEditor : public TStringGrid {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TValueListEditor(TComponent* owner);
    ~TValueListEditor() override;

    rtl::TStrings* Strings() const { return m_strings.get(); }
    rtl::TStrings* TitleCaptions() const { return m_titles.get(); }

    // Name of the line shown in row (row 1 is the first line).
    QString Key(int row) const;
    void SetKey(int row, const QString& key);
    // Value of the line named key; setting a new name adds a line.
    QString Value(const QString& key) const;
    void SetValue(const QString& key, const QString& value);
    // Inserts a line before the current row, or after the last with append;
    // returns its row.
    int InsertRow(const QString& key, const QString& value, bool append);
    void DeleteRow(int row);
    // The row of the line named key (any letter case), or false.
    bool FindRow(const QString& key, int& row) const;

private:
    int lineOf(int row) const;
    void showStrings();
    void showTitles();
    void cellEdited(int row, int col);

    std::unique_ptr<rtl::TStringList> m_strings;
    std::unique_ptr<rtl::TStringList> m_titles;
    bool m_showing = false;
};

} // namespace vcl
