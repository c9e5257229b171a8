#pragma once
// TImage: shows a picture, at its own size from the top left, centred,
// stretched to the control or scaled keeping its proportions.
#include "platform/vcl/Control.h"

namespace vcl {

class TPicture;

class TImage : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TImage(TComponent* owner);

    TPicture* Picture() const { return m_picture; }
    void SetPicture(TPicture* picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool v);
    // With Stretch, keeps the picture's proportions; without, shrinks a
    // picture larger than the control to fit.
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool v);
    bool Center() const { return m_center; }
    void SetCenter(bool v);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);

    // Where the picture is drawn inside the control.
    QRect DestRect() const;

protected:
    bool fillsBackground() const override { return false; }

private:
    void changed();

    TPicture* m_picture;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_center = false;
    bool m_autoSize = false;
    bool m_transparent = false;
};

} // namespace vcl
