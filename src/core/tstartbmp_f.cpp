/*
 * Builds a fixed-size, frameless start-up window and dresses it for the running edition. The
 * constructor creates the controls first, then disables and centres the window, and runs
 * FormCreate last, because that step writes to the labels. FormCreate looks beside the program for
 * files: a ready-made picture takes the place of the composed design; otherwise title, logo and
 * panel colour are put together from the application title and the program's base name. It also
 * reaches beyond the window, as it can prefix the application title and stores the host name in
 * Setup.
 */
#include "core/tstartbmp_f.h"

#include <QBitmap>
#include <QColor>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>

#include "core/gbk.h"
#include "core/globals.h"
#include "core/inifile.h"
#include "core/setup.h"
#include "core/tmvars_files.h"

namespace {

// The splash is disabled so that it takes no input; a disabled QLabel would grey its picture, so the
// pictures paint themselves as they are.
class PictureLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The base class is not called, so a text or frame set on such a label would not be drawn.
    // Scaled contents stretch to the label without keeping proportions.
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap pm = pixmap();
        if (pm.isNull())
            return;
        QPainter p(this);
        if (hasScaledContents())
            p.drawPixmap(rect(), pm);
        else
            p.drawPixmap(0, 0, pm);
    }
};

// "楷体_GB2312" comes with Chinese Windows; elsewhere the next installed Kai or CJK face is taken.
QFont kaiFont(int pixelSize)
{
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    // Pixels, not points, so the text keeps its proportion to the layout, which is in pixels too.
    f.setPixelSize(pixelSize);
    return f;
}

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);  // every colour group: the window is disabled
    l->setPalette(pal);
    l->setAutoFillBackground(false);                 // transparent
    return l;
}

// `code` is compared with the lower-cased program name, so it must be written in lower case.
struct EditionColour {
    const char* code;
    QColor colour;
};

} // namespace

// Also the colour that stays when no edition row matches.
static const QColor kDesignColour(103, 78, 207);

TStartBmp_F::TStartBmp_F(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("StartBmp_F"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kClientWidth, kClientHeight);
    buildControls();
    setEnabled(false);
    // Without a primary screen the window keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    FormCreate();
}

TStartBmp_F::~TStartBmp_F() = default;

void TStartBmp_F::buildControls()
{
    pBack = new QFrame(this);
    pBack->setObjectName(QStringLiteral("pBack"));
    pBack->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pBack->setLineWidth(1);
    pBack->setGeometry(0, 0, kClientWidth, kClientHeight);
    pBack->setAutoFillBackground(true);
    setBackColor(kDesignColour);

    // Siblings stack in creation order: this full-size picture comes first so that the labels lie
    // above it.
    Image1 = new PictureLabel(pBack);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(pBack->contentsRect());
    Image1->setScaledContents(true);

    lSysName = whiteLabel(pBack, "lSysName", QString());
    lSysName->setFont(kaiFont(32));
    lSysName->setAlignment(Qt::AlignCenter);
    lSysName->move(kSysNameDesignLeft, 70);
    lSysName->hide();

    lWWW = whiteLabel(pBack, "lWWW", QStringLiteral("www.zlqsoft.example"));
    lWWW->setGeometry(10, 194, 180, 18);
    lWWW->hide();

    lCom = whiteLabel(pBack, "lCom", QStringLiteral("ZlqSoft 软件工作室"));
    lCom->setGeometry(190, 194, 179, 18);
    lCom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCom->hide();

    Image2 = new PictureLabel(pBack);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(330, 3, 46, 46);

    lSubName = whiteLabel(pBack, "lSubName", QStringLiteral("<Nubrask专版>"));
    lSubName->setFont(kaiFont(21));
    lSubName->setAlignment(Qt::AlignCenter);
    lSubName->setGeometry(0, 128, kClientWidth, 30);
    lSubName->hide();
}

// Changes only the Window role, the one backColor reads; it is visible because pBack fills its own
// background.
void TStartBmp_F::setBackColor(const QColor& c)
{
    QPalette pal = pBack->palette();
    pal.setColor(QPalette::Window, c);
    pBack->setPalette(pal);
}

QColor TStartBmp_F::backColor() const { return pBack->palette().color(QPalette::Window); }

void TStartBmp_F::FormCreate()
{
    const QString folder = QFileInfo(TMVarsFiles::ProgramPath()).absolutePath() + QLatin1Char('/');
    const QString edition = TMVarsFiles::GetExeBaseName().toLower();

    const IniFile apara(folder + QStringLiteral("APara.ini"));
    if (apara.exists()) {
        // The match is exact: any other value, an empty one included, takes the second prefix.
        const QString dbType = apara.readString(QStringLiteral("Hold"), QStringLiteral("Hd5"));
        SetAppTitle((dbType == QLatin1String("FB") ? QStringLiteral("Lumaq") : QStringLiteral("Zelquin")) + AppTitle());
    }

    const QString startJpg = folder + QStringLiteral("start.jpg");
    if (QFileInfo(startJpg).isFile()) {
        // A picture of its own replaces the whole design, edition colour included.
        lWWW->hide();
        lCom->hide();
        lSysName->hide();
        Image1->setPixmap(QPixmap(startJpg));
    } else {
        lWWW->show();
        lCom->show();
        lSysName->show();
        lSysName->setText(AppTitle());
        // The centring below uses the label's width, so the size must follow the new text first.
        lSysName->adjustSize();

        const QString logo = folder + QStringLiteral("ZlqLogo.bmp");
        if (QFileInfo(logo).isFile()) {
            QPixmap pm(logo);
            if (!pm.isNull()) {
                // A transparent bitmap shows through where it has its lower-left pixel's colour.
                const QColor corner = pm.toImage().pixelColor(0, pm.height() - 1);
                pm.setMask(pm.createMaskFromColor(corner, Qt::MaskInColor));
                Image2->setPixmap(pm);
                // The bitmap is drawn unscaled, so a label left at 46 x 46 would clip a larger
                // one.
                Image2->resize(pm.size());
            }
        }

        static const EditionColour colours[] = {
            {"velmora", QColor(255, 125, 125)}, {"quintex", QColor(70, 140, 140)},
            {"pradomi", QColor(0, 159, 0)},     {"sorvane", QColor(17, 136, 255)},
            {"keltrix", QColor(117, 117, 255)}, {"zomaru", QColor(255, 169, 83)},
            {"ferlith", QColor(155, 155, 0)},   {"wardelo", kDesignColour},
            {"nubrask", QColor(255, 60, 157)},
        };
        for (const auto& ec : colours)
            if (edition == QLatin1String(ec.code)) {
                setBackColor(ec.colour);
                break;
            }
        if (edition == QLatin1String("nubrask"))
            lSubName->show();

        // A length of exactly 18 leaves the title at kSysNameDesignLeft. Otherwise it is centred
        // with a small shift left: for a title 200 wide, (379 - 200) / 2 = 89.5 rounds to 90,
        // giving x = 84 below 18 and 85 above.
        const int n = gbk::byteLength(lSysName->text());
        const int h = qRound((width() - lSysName->width()) / 2.0);
        if (n < 18)
            lSysName->move(h - 6, lSysName->y());
        else if (n > 18)
            lSysName->move(h - 5, lSysName->y());
    }

    // Outside both branches, so the name is stored whichever design is shown.
    Setup.ComputerName = QSysInfo::machineHostName();
}
