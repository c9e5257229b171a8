#pragma once
// One column of the grid: how it looks and behaves, and its cells. Setters
// that change what is shown tell the owning model, which tells the views.
#include "platform/grid/CellStore.h"
#include "platform/grid/GridTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QVector>
#include <functional>
#include <optional>
#include <unordered_map>

namespace grid {

// Texts the runtime keeps with each column: where its values come from.
struct ColumnTexts {
    QString TableName;
    QString FieldName;
    QString ForeignKey;
    QString ForeignKeyFull;
    QString FieldType;
};

struct FooterSettings {
    FooterFormula formula = FooterFormula::None;
    QString textBefore;
    QString textAfter;
    QString mask;
    FooterMaskKind maskKind = FooterMaskKind::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class GridColumn {
public:
    explicit GridColumn(ColumnKind kind);

    ColumnKind kind() const { return m_kind; }
    // Whether the kind stores values the user can edit in place at all.
    bool kindIsEditable() const;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int width() const { return m_width; }
    void setWidth(int width);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    ColumnOptions options() const { return m_options; }
    void setOptions(ColumnOptions options);
    void setOption(ColumnOption option, bool on);
    bool hasOption(ColumnOption option) const { return m_options.testFlag(option); }
    SortType sortType() const { return m_sortType; }
    void setSortType(SortType type) { m_sortType = type; }
    // The cells' background and font; invalid colour and no font: the grid's own.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    const std::optional<QFont>& font() const { return m_font; }
    void setFont(const std::optional<QFont>& font);
    Qt::Alignment headerAlignment() const { return m_headerAlignment; }
    void setHeaderAlignment(Qt::Alignment alignment);

    ColumnTexts texts;

    // Number columns.
    bool allowFractions() const { return m_fractions; }
    void setAllowFractions(bool on) { m_fractions = on; }
    bool allowSign() const { return m_sign; }
    void setAllowSign(bool on) { m_sign = on; }
    // A number mask (0 # . , ; and literals) for numbers, a date-time
    // pattern for date, time and date-time columns; empty: the default look.
    QString formatMask() const { return m_formatMask; }
    void setFormatMask(const QString& mask);
    QString textBefore() const { return m_textBefore; }
    void setTextBefore(const QString& text);
    QString textAfter() const { return m_textAfter; }
    void setTextAfter(const QString& text);

    // List columns.
    const QVector<ListItem>& items() const { return m_items; }
    void setItems(QVector<ListItem> items);
    // The number of the first item carrying id, or -1.
    int itemIndexOfId(int64_t id) const;

    // Tree columns.
    bool showLines() const { return m_showLines; }
    void setShowLines(bool on);
    bool expandLock() const { return m_expandLock; }
    void setExpandLock(bool on);

    // The input line: the typed text (for a list column the item number),
    // and the caption shown in place of a value when the column takes none.
    QString inputValue() const { return m_inputValue; }
    void setInputValue(const QString& value);
    QString inputCaption() const { return m_inputCaption; }
    void setInputCaption(const QString& caption);

    const FooterSettings& footer() const { return m_footer; }
    void setFooter(const FooterSettings& footer);
    // The footer's text after the last calculation.
    QString footerText() const { return m_footerText; }
    double footerValue() const { return m_footerValue; }

    CellStore& cells() { return m_cells; }
    const CellStore& cells() const { return m_cells; }
    // Picture cells by storage row; the images belong to the column.
    std::unordered_map<uint32_t, QImage>& pictures() { return m_pictures; }
    const std::unordered_map<uint32_t, QImage>& pictures() const { return m_pictures; }

private:
    friend class GridModel;
    void changed(bool layout = false);

    ColumnKind m_kind;
    QString m_caption;
    int m_width = 80;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_visible = true;
    ColumnOptions m_options;
    SortType m_sortType = SortType::Text;
    QColor m_color;
    QColor m_textColor;
    std::optional<QFont> m_font;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_fractions = true;
    bool m_sign = true;
    QString m_formatMask;
    QString m_textBefore;
    QString m_textAfter;
    QVector<ListItem> m_items;
    bool m_showLines = false;
    bool m_expandLock = false;
    QString m_inputValue;
    QString m_inputCaption;
    FooterSettings m_footer;
    QString m_footerText;
    double m_footerValue = 0;
    CellStore m_cells;
    std::unordered_map<uint32_t, QImage> m_pictures;
    // Set by the model: reports a change (true when widths or visibility changed).
    std::function<void(bool layout)> m_notify;
};

} // namespace grid
