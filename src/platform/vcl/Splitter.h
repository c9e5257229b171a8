#pragma once
// TSplitter: a bar between aligned controls; dragging it resizes the
// control aligned to the same side just before it.
#include "platform/vcl/Control.h"

namespace vcl {

class TSplitter : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TSplitter(TComponent* owner);

    int MinSize() const { return m_minSize; }
    void SetMinSize(int v) { m_minSize = std::max(1, v); }
    bool Beveled() const { return m_beveled; }
    void SetBeveled(bool v) { m_beveled = v; }
    // The control the splitter resizes, or null.
    TControl* ResizedControl() const;
    // Moves the splitter by delta pixels (right or down is positive).
    void MoveBy(int delta);

    TNotifyEvent OnMoved;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
    void applyCursor() override;

private:
    int m_minSize = 30;
    bool m_beveled = false;
    QPoint m_pressPos;
    bool m_dragging = false;
};

} // namespace vcl
