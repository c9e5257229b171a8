#include "platform/vcl/LinkLabel.h"

#include "platform/vcl/ClassBuilder.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTextDocument>
#include <QUrl>

namespace vcl {

const ClassInfo& TLinkLabel::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TLinkLabel>("TLinkLabel", &TLabel::staticClassInfo())
                                       .property("Caption", &TLinkLabel::Caption, &TLinkLabel::SetCaption)
                                       .event("OnLinkClick", &TLinkLabel::OnLinkClick)
                                       .creatable()
                                       .build();
    return info;
}

TLinkLabel::TLinkLabel(TComponent* owner) : TLabel(owner)
{
    Label()->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label()->setOpenExternalLinks(false);
    QObject::connect(Label(), &QLabel::linkActivated, this, &TLinkLabel::ClickLink);
}

void TLinkLabel::SetCaption(const QString& caption)
{
    TLabel::SetCaption(caption);
    // The links are markup, so the caption is shown as rich text.
    Label()->setTextFormat(Qt::RichText);
    Label()->setText(caption);
}

QString TLinkLabel::VisibleText() const
{
    QTextDocument document;
    document.setHtml(Caption());
    return document.toPlainText();
}

void TLinkLabel::ClickLink(const QString& link)
{
    if (OnLinkClick) {
        OnLinkClick(this, link, sltURL);
        return;
    }
    if (!link.isEmpty() && link != QLatin1String("#"))
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

} // namespace vcl
