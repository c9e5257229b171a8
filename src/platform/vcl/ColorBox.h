#pragma once
// TColorBox: a drop-down list of colours chosen by Style (standard,
// extended, system colours, clNone, clDefault), each shown with its name.
// Selected is the chosen colour; a colour not in the list is added under its
// hexadecimal value when set.
#include "platform/vcl/ComboBox.h"

#include <vector>

namespace vcl {

class TColorBox : public TComboBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TColorBox(TComponent* owner);

    TColor Selected() const;
    void SetSelected(TColor color);
    TColorBoxStyles ColorStyle() const { return m_styles; }
    void SetColorStyle(TColorBoxStyles styles);
    // The colour and the name of item index; std::out_of_range outside the list.
    TColor Colors(int index) const;
    QString ColorNames(int index) const;

private:
    void fill();
    void add(const QString& name, TColor color);

    TColorBoxStyles m_styles = setOf({cbStandardColors, cbExtendedColors, cbSystemColors});
    std::vector<TColor> m_colors;
};

} // namespace vcl
