/*
 * Builds the about box in code: a picture drawn at run time on the left, then a link, a one-line
 * description carrying the build's version, and an OK button. The link ignores its own target and
 * opens productSite in the system browser. Execute runs the box modally, or returns OK at once
 * when headless.
 */
#include "app/frm_ZentraAbout.h"

#include "app/DialogControls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/LinkLabel.h"
#include "platform/vcl/Shapes.h"

#include <QDesktopServices>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

namespace zentra {

namespace {

// The product picture: drawn here so the program carries no picture file.
QPixmap productPicture()
{
    // Drawn at 169 by 350, the size of Image1, so proportional stretching leaves it at its natural
    // size; a vertical gradient fills the background.
    QPixmap picture(169, 350);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 350);
    gradient.setColorAt(0, QColor(24, 52, 96));
    gradient.setColorAt(1, QColor(8, 16, 32));
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 190, 80), 2));
    // Draws three rings, r = 30, 50 and 70, each half as tall as it is wide, around the same
    // centre.
    for (int r = 30; r <= 70; r += 20)
        painter.drawEllipse(QPoint(84, 130), r, r / 2);
    painter.setBrush(QColor(230, 190, 80));
    painter.drawEllipse(QPoint(84, 130), 10, 10);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 250, 169, 40), Qt::AlignCenter, QStringLiteral("Zentra"));
    return picture;
}

} // namespace

const vcl::ClassInfo& TfrmZentraAbout::staticClassInfo()
{
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<TfrmZentraAbout>("TfrmZentraAbout", &vcl::TForm::staticClassInfo()).build();
    return info;
}

TfrmZentraAbout::TfrmZentraAbout(vcl::TComponent* owner) : vcl::TForm(owner)
{
    staticClassInfo();
    SetName(QStringLiteral("frmZentraAbout"));
    SetCaption(QStringLiteral("About"));
    SetBorderStyle(vcl::bsSingle);
    SetBorderIcons(vcl::setOf({vcl::biSystemMenu}));
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(591);
    SetClientHeight(408);

    Image1 = placeControl<vcl::TImage>(this, this, "Image1", {8, 8, 169, 350});
    Image1->SetStretch(true);
    Image1->SetProportional(true);
    Image1->Picture()->SetImage(productPicture().toImage());

    LinkLabel1 = placeControl<vcl::TLinkLabel>(this, this, "LinkLabel1", {192, 24, 380, 24});
    LinkLabel1->SetCaption(QStringLiteral("Designed By <a href=\"#\">Orrery 4.6</a>"));
    // The anchor's href is not used; every click opens the address that productSite returns.
    LinkLabel1->OnLinkClick = [](vcl::TComponent*, const QString&, vcl::TSysLinkType) {
        QDesktopServices::openUrl(QUrl(productSite()));
    };

    Label2 = placeControl<vcl::TLabel>(this, this, "Label2", {192, 56, 380, 24});
    // ZENTRA_VERSION has to expand to a string literal defined at build time, because
    // QStringLiteral accepts only literals.
    Label2->SetCaption(QStringLiteral("Zentra %1: runs desktop database applications from their project folder.")
                           .arg(QStringLiteral(ZENTRA_VERSION)));
    Label2->SetWordWrap(true);

    Bevel1 = placeControl<vcl::TBevel>(this, this, "Bevel1", {192, 362, 391, 2});
    Bevel1->SetShape(vcl::bsTopLine);

    Button1 = placeControl<vcl::TButton>(this, this, "Button1", {496, 372, 87, 28});
    Button1->SetCaption(QStringLiteral("OK"));
    Button1->SetDefault(true);
    Button1->SetModalResult(vcl::mrOk);
    // mrOk ends a modal run; when the box is shown modelessly it has to close itself.
    Button1->OnClick = [this](vcl::TComponent*) {
        if (!Modal())
            Close();
    };
}

QString TfrmZentraAbout::productSite()
{
    return QStringLiteral("https://zentra.dev");
}

vcl::TModalResult TfrmZentraAbout::Execute()
{
    if (vcl::isHeadless())
        return vcl::mrOk;
    return ShowModal();
}

} // namespace zentra
