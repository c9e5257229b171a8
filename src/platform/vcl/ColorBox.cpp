#include "platform/vcl/ColorBox.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Colors.h"

#include <QPainter>
#include <QPixmap>
#include <stdexcept>

namespace vcl {

namespace {

QIcon swatch(TColor color)
{
    QPixmap pixmap(16, 12);
    const QColor c = toQColor(color);
    pixmap.fill(c.isValid() ? c : QColor(Qt::transparent));
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

const ClassInfo& TColorBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TColorBox>("TColorBox", &customClassInfo(u"TCustomColorBox"))
            .color("Selected", &TColorBox::Selected, &TColorBox::SetSelected)
            .setProperty("Style", "TColorBoxStyles", "TColorBoxStyle", &TColorBox::ColorStyle,
                         &TColorBox::SetColorStyle)
            .creatable()
            .build();
    return info;
}

TColorBox::TColorBox(TComponent* owner) : TComboBox(owner)
{
    SetStyle(csDropDownList);
    fill();
    SetItemIndex(0);
}

TColor TColorBox::Selected() const
{
    const int index = ItemIndex();
    return index >= 0 && index < int(m_colors.size()) ? m_colors[size_t(index)] : clBlack;
}

void TColorBox::SetSelected(TColor color)
{
    auto it = std::find(m_colors.begin(), m_colors.end(), color);
    if (it == m_colors.end()) {
        add(QStringLiteral("$%1").arg(uint(color), 8, 16, QLatin1Char('0')).toUpper(), color);
        it = m_colors.end() - 1;
    }
    SetItemIndex(int(it - m_colors.begin()));
}

void TColorBox::SetColorStyle(TColorBoxStyles styles)
{
    const TColor selected = Selected();
    m_styles = styles;
    fill();
    SetSelected(selected);
}

TColor TColorBox::Colors(int index) const
{
    if (index < 0 || index >= int(m_colors.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_colors[size_t(index)];
}

QString TColorBox::ColorNames(int index) const
{
    Colors(index);
    return QString::fromStdU16String(Items()->Get(index));
}

void TColorBox::fill()
{
    Items()->Clear();
    m_colors.clear();
    const bool pretty = inSet(m_styles, cbPrettyNames);
    for (const ColorName& c : colorNames()) {
        const bool wanted = (c.group == ColorName::Standard && inSet(m_styles, cbStandardColors))
                            || (c.group == ColorName::Extended && inSet(m_styles, cbExtendedColors))
                            || (c.group == ColorName::System && inSet(m_styles, cbSystemColors))
                            || (c.value == clNone && inSet(m_styles, cbIncludeNone))
                            || (c.value == clDefault && inSet(m_styles, cbIncludeDefault));
        if (wanted) {
            const QString name = QString::fromLatin1(c.name);
            add(pretty ? name.mid(2) : name, c.value);
        }
    }
}

void TColorBox::add(const QString& name, TColor color)
{
    Items()->Add(name.toStdU16String());
    m_colors.push_back(color);
    if (Combo())
        Combo()->setItemIcon(int(m_colors.size()) - 1, swatch(color));
}

} // namespace vcl
