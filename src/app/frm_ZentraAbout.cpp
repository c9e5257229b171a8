#include "app/frm_ZentraAbout.h"

#include "platform/vcl/Dialogs.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace zentra {

namespace {

// The product picture: drawn here so the program carries no picture file.
QPixmap productPicture()
{
    QPixmap picture(169, 350);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 350);
    gradient.setColorAt(0, QColor(24, 52, 96));
    gradient.setColorAt(1, QColor(8, 16, 32));
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 190, 80), 2));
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

TfrmZentraAbout::TfrmZentraAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmZentraAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(591, 408);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 169, 350);
    Image1->setPixmap(productPicture());

    LinkLabel1 = new QLabel(this);
    LinkLabel1->setObjectName(QStringLiteral("LinkLabel1"));
    LinkLabel1->setGeometry(192, 24, 380, 24);
    LinkLabel1->setText(QStringLiteral("Designed By <a href=\"#\">Orrery 4.6</a>"));
    LinkLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LinkLabel1, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(productSite())); });

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(192, 56, 380, 24);
    Label2->setText(QStringLiteral("Zentra %1: runs desktop database applications from their project folder.")
                        .arg(QStringLiteral(ZENTRA_VERSION)));
    Label2->setWordWrap(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(192, 362, 391, 2);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(496, 372, 87, 28);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmZentraAbout::productSite()
{
    return QStringLiteral("https://zentra.dev");
}

int TfrmZentraAbout::exec()
{
    if (vcl::isHeadless())
        return QDialog::Accepted;
    return QDialog::exec();
}

} // namespace zentra
