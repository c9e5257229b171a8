#pragma once
// TScreen: the screen and the application's forms, as scripts see them
// through the global Screen object.
#include "platform/vcl/Component.h"

namespace vcl {

class TForm;
class TWinControl;

class TScreen : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    // The one screen object of the application.
    static TScreen* Instance();

    // The pointer over every window of the application; crDefault gives
    // each control its own pointer back.
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);
    int Width() const;
    int Height() const;
    int WorkAreaLeft() const;
    int WorkAreaTop() const;
    int WorkAreaWidth() const;
    int WorkAreaHeight() const;
    int PixelsPerInch() const;
    // Forms in creation order.
    int FormCount() const;
    TForm* Forms(int index) const;
    TForm* ActiveForm() const;
    TWinControl* ActiveControl() const;

private:
    TScreen() = default;
    TCursor m_cursor = crDefault;
};

} // namespace vcl
