/*
 * Builds the about box in code: the constructor makes the labels, the two contact groups and the
 * OK button, then FormCreate fills in what depends on Setup, the title and the logo. A link is a
 * label with a placeholder address; clicking it runs the function handed to linkLabel, which goes
 * on to TMVarsFiles. The form's look is applied when the box is shown, not while it is built.
 */
#include "core/tabout_f.h"

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"

namespace {

// The publisher's own data (design data of the box).
const char* const kPublisher = "Zelquin软件";
// Keep this plain ASCII: it is read with fromLatin1, while the publisher's name goes through
// fromUtf8.
const char* const kSite2 = "http://www2.zlqsoft.example";
const char* const kSaleMail = "sales@zlqsoft.example";
const char* const kTechQQ = "800000001";
const char* const kSaleQQ = "800000002";
const char* const kTel = "400-000-0000";

// The text is escaped because the label shows it as rich text. open is a plain function pointer,
// so a lambda passed here may capture nothing; the constants above can still be used inside one
// because they are static.
QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, void (*open)())
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(l, &QLabel::linkActivated, parent, [open] { open(); });
    return l;
}

// A read-only box still lets the user select and copy the number, which a label does not do by
// default.
QLineEdit* readOnlyBox(QWidget* parent, const char* name, const char* text)
{
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TAbout_F::TAbout_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About_F"));
    setWindowTitle(QStringLiteral("关于"));
    // Closing only hides the box; the object lives on until its parent or its creator deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    lProduct = new QLabel(this);
    lProduct->setObjectName(QStringLiteral("lProduct"));
    QFont big = lProduct->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lProduct->setFont(big);
    lPublisher = new QLabel(QString::fromUtf8(kPublisher), this);
    lPublisher->setObjectName(QStringLiteral("lPublisher"));

    lSite = linkLabel(this, "lSite", TMVarsFiles::MakerSite, [] { TMVarsFiles::OpenMakerSite(); });
    lSite2 = linkLabel(this, "lSite2", QString::fromLatin1(kSite2),
                       [] { TMVarsFiles::OpenLink(QString::fromLatin1(kSite2)); });
    auto* sites = new QFormLayout;
    sites->addRow(QStringLiteral("公司网址："), lSite);
    sites->addRow(QStringLiteral("备用网址："), lSite2);

    auto* tech = new QGroupBox(QStringLiteral("技术部"), this);
    tech->setObjectName(QStringLiteral("gbTech"));
    lTechMail = linkLabel(tech, "lTechMail", TMVarsFiles::MakerMail, [] { TMVarsFiles::OpenMakerMail(); });
    eTechQQ = readOnlyBox(tech, "eTechQQ", kTechQQ);
    lTechTel = new QLabel(QString::fromLatin1(kTel), tech);
    lTechTel->setObjectName(QStringLiteral("lTechTel"));
    // An explicit hide outlasts the showing of the parent, so this number stays unseen although it
    // is filled in and added to the rows below.
    lTechTel->hide();
    Label4 = linkLabel(tech, "Label4", QStringLiteral("下载升级补丁..."), [] { TMVarsFiles::OpenUpdatePage(); });
    Label4->setStyleSheet(QStringLiteral("a { color: green; }"));
    auto* techRows = new QFormLayout(tech);
    techRows->addRow(QStringLiteral("E-mail："), lTechMail);
    techRows->addRow(QStringLiteral("QQ："), eTechQQ);
    techRows->addRow(lTechTel);
    techRows->addRow(QStringLiteral("软件升级："), Label4);

    auto* sale = new QGroupBox(QStringLiteral("销售部"), this);
    sale->setObjectName(QStringLiteral("gbSale"));
    lSaleMail = linkLabel(sale, "lSaleMail", QString::fromLatin1(kSaleMail),
                          [] { TMVarsFiles::OpenLink(QStringLiteral("mailto:") + QString::fromLatin1(kSaleMail)); });
    lSaleTel = new QLabel(QString::fromLatin1(kTel), sale);
    lSaleTel->setObjectName(QStringLiteral("lSaleTel"));
    eSaleQQ = readOnlyBox(sale, "eSaleQQ", kSaleQQ);
    auto* saleRows = new QFormLayout(sale);
    saleRows->addRow(QStringLiteral("E-mail："), lSaleMail);
    saleRows->addRow(QStringLiteral("电话："), lSaleTel);
    saleRows->addRow(QStringLiteral("QQ："), eSaleQQ);

    btnOK = new QPushButton(QStringLiteral("确定&S"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TAbout_F::btnOKClick);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    auto* names = new QVBoxLayout;
    names->addWidget(lProduct);
    names->addWidget(lPublisher);
    names->addLayout(sites);
    top->addLayout(names, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(tech);
    groups->addWidget(sale);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    // This layout alone is installed on the dialog directly; top, groups and buttons were made
    // without a parent and pass to it through addLayout.
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(groups);
    column->addLayout(buttons);

    // Must come last, as it writes to lProduct and Image1.
    FormCreate();
}

void TAbout_F::FormCreate()
{
    // Replaces the title the constructor gave the window.
    setWindowTitle(Setup.MainTitle);
    lProduct->setText(Setup.MainTitle);
    const QString logo = Setup.AppPath + QStringLiteral("ZlqLogo.bmp");
    // With an empty AppPath the bare file name would be looked up in the working directory, so no
    // logo is tried then. Without a logo the label stays empty.
    if (!Setup.AppPath.isEmpty() && QFile::exists(logo))
        Image1->setPixmap(QPixmap(logo));
}

void TAbout_F::showEvent(QShowEvent* event)
{
    TMVarsForms::SetupFormLook(this);
    QDialog::showEvent(event);
}
