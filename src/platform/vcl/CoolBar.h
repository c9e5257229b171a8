#pragma once
// TCoolBar: a container of bands, each a strip with an optional caption and
// one control. Bands follow one another from left to right; a band with
// Break starts a new row. A row is as high as its tallest band (MinHeight
// or its control's height), and each band is Width pixels wide, the last of
// a row taking what is left.
#include "platform/vcl/WinControl.h"

#include <QPointer>
#include <vector>

namespace vcl {

class TCoolBar;

class TCoolBand : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCoolBand(TCoolBar* bar);

    TControl* Control() const { return m_control; }
    // The control moves into the bar; a band holds one control at a time.
    void SetControl(TControl* control);
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    int Width() const { return m_width; }
    void SetWidth(int width);
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int height);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int width);
    bool Break() const { return m_break; }
    void SetBreak(bool v);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool FixedSize() const { return m_fixedSize; }
    void SetFixedSize(bool v) { m_fixedSize = v; }
    int Index() const;
    // Where the band lies in the bar, set by the bar's layout.
    QRect BandRect() const { return m_rect; }

private:
    friend class TCoolBar;
    TCoolBar* m_bar;
    QPointer<TControl> m_control;
    QString m_text;
    int m_width = 100;
    int m_minHeight = 25;
    int m_minWidth = 0;
    bool m_break = true;
    bool m_visible = true;
    bool m_fixedSize = false;
    QRect m_rect;
};

class TCoolBands : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCoolBands(TCoolBar* bar);

    int Count() const { return int(m_bands.size()); }
    // Raises EListError outside 0..Count-1.
    TCoolBand* Items(int index) const;
    TCoolBand* Add();
    void Delete(int index);
    void Clear();
    // The band holding control, or null.
    TCoolBand* FindBand(const TControl* control) const;

private:
    friend class TCoolBand;
    TCoolBar* m_bar;
    std::vector<TCoolBand*> m_bands;
};

class TCoolBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TCoolBar(TComponent* owner);

    TCoolBands* Bands() const { return m_bands; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v);
    // Places the bands and their controls.
    void arrange();

protected:
    bool acceptsFocus() const override { return false; }
    void boundsChanged() override;
    void childChanged(TControl* child) override;

private:
    void paint(QPainter& painter);

    TCoolBands* m_bands;
    bool m_autoSize = false;
    bool m_arranging = false;
};

} // namespace vcl
