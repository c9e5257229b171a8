#pragma once
// TLinkLabel: a label whose caption may hold links written as
// <a href="address">text</a>. A click on a link raises OnLinkClick with the
// link's address; without a handler the address is opened with the
// desktop's program for it.
#include "platform/vcl/EventAdapters.h"
#include "platform/vcl/Label.h"

namespace vcl {

enum TSysLinkType { sltURL, sltID };
// A link was clicked: its address (or id) and which of the two it is.
using TSysLinkEvent = std::function<void(TComponent* Sender, const QString& Link, TSysLinkType LinkType)>;

template <>
struct EventAdapter<TSysLinkEvent> {
    static constexpr const char* typeName = "TSysLinkEvent";
    static constexpr const char* parameters = "Sender: TObject; const Link: string; LinkType: TSysLinkType";
    static TSysLinkEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, const QString& link, TSysLinkType type) {
            QVariantList args{link, int(type)};
            h(sender, args);
        };
    }
};

class TLinkLabel : public TLabel {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TLinkLabel(TComponent* owner);

    QString Caption() const { return TLabel::Caption(); }
    void SetCaption(const QString& caption);
    // The caption without its link marks, as the user reads it.
    QString VisibleText() const;
    // Reacts as a click on the link of that address does.
    void ClickLink(const QString& link);

    TSysLinkEvent OnLinkClick;
};

} // namespace vcl
