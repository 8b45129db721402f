/*
 * Opens a saved repair order again for modifying or browsing through the shared Reopen steps, and
 * opens a window for a new order on a path of its own. A reopened order is put together from three
 * sources: the header from the caller's row, type, repair mode and accessories from bCarFix, and
 * the lines from V_bCarSubFix. NewCarFix does not use Reopen, so it checks the right and sizes,
 * shows and frees the window itself.
 */
#include "shared/reopen/reopenrepair.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"

namespace shared {

namespace {

// The header columns of the order that the window shows as they stand ("e" + column).
const QStringList& carFixHeader()
{
    static const QStringList fields{
        "Fix_No",     "FixYear_No", "Client_IDF", "SendCar_Man", "CarCom_Name", "CarCom_Abbr", "GetCar_Man",
        "Car_Type",   "Car_No",     "Tel",        "Mobile",      "Car_Color",   "Post_Addr",   "GetCar_Date",
        "Recept_Man", "Check_Man",  "Send_Man",   "Work_Man",    "UpCar_Date",  "Remark",      "InnerFace",
        "ClientType_Name", "Engine_No", "FixMode_Name", "VIN_No", "Live_Oil",   "GoCar_Date",  "Return_Date",
        "IsCareWarn"};
    return fields;
}

bool fillCarFix(OpenedWindow& form, const ReopenSource& source, QChar mode)
{
    // The reopened order never holds the menu window's key.
    form.widget()->setObjectName(QStringLiteral("CarFix_F_1"));
    form.setField("Reopened", true);
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString id = source.text(QStringLiteral("Fix_ID"));
    form.setField("OrigFix_ID", id);
    QVariantMap header;
    for (const QString& f : carFixHeader())
        header.insert(f, RecordText(source.row(), f).trimmed());
    // insert replaces the trimmed texts put in just above, so these four reach LoadHeader as
    // RecordValue gives them. The order of the two loops matters.
    for (const char* f : {"GetCar_Date", "UpCar_Date", "GoCar_Date", "Return_Date"})
        header.insert(QLatin1String(f), RecordValue(source.row(), QLatin1String(f)));
    form.call("LoadHeader", {header});
    // The client's ID stands in eClient_ID.
    form.setText(QStringLiteral("eClient_ID"), source.text(QStringLiteral("Client_IDF")));
    // Read back from the control, so it must follow LoadHeader; before that the control would not
    // yet hold this order's text.
    form.setField("OrigSendCar_Man", form.text(QStringLiteral("eSendCar_Man")));
    form.setText(QStringLiteral("eCar_KM"), TMVarsFormat::FormatNum(source.text(QStringLiteral("Car_KM"))));
    form.setText(QStringLiteral("eCurState"), source.text(QStringLiteral("CurState")));
    form.show(QStringLiteral("eCurState"));
    // Type, repair mode and accessories from the order itself, so that an order without lines
    // keeps them too.
    const QVariantMap order = ReadRecord(QStringLiteral("select ClientType_ID,FixMode_ID,FollowSlave from bCarFix "
                                                        "where ComUnit_ID=? and Fix_ID=?"),
                                         {unit, id});
    form.setText(QStringLiteral("eClientType_ID"), RecordText(order, QStringLiteral("ClientType_ID")).trimmed());
    form.setText(QStringLiteral("eClientType_Name"), source.text(QStringLiteral("ClientType_Name")));
    form.setText(QStringLiteral("eFixMode_ID"), TMVarsFormat::ZeroToEmpty(RecordText(order, QStringLiteral("FixMode_ID")).trimmed()));
    form.call("SetCheckItems", {RecordText(order, QStringLiteral("FollowSlave")).trimmed()});
    // A failed line query leaves before FinishLoad, and nothing is shown.
    if (!form.call("LoadLines", {QStringLiteral("select * from V_bCarSubFix where ComUnit_ID = ? and Fix_ID = ? order by RowNo "),
                                 QVariantList{unit, id}}))
        return false;
    if (mode != u'E')
        form.disable(QStringLiteral("cbIsCareWarn"));
    form.call("FinishLoad");
    return true;
}

} // namespace

ReopenMember CarFixReopenMember()
{
    ReopenMember m;
    m.formClass = QStringLiteral("TCarFix_F");
    m.keyField = QStringLiteral("Fix_ID");
    m.modes = QStringLiteral("E");
    m.ownDataModes = QString();
    // Only what is hidden in every mode; btnInsert and btnDelete are left to the default
    // rowButtons, shown when modifying and hidden when browsing.
    m.hidden = QStringList{"btnAdd", "btnBill", "btnQry", "pOprHint"};
    m.printButtons = QStringList{"btnPrintFix", "btnQuickPrint"};
    m.modifyCaption = QStringLiteral("修改报修单");
    m.browseCaption = QStringLiteral("浏览报修单");
    // Replaces the default list, so btnHelp and btnLoc are not hidden when browsing.
    m.browseHidden = QStringList{"btnOK", "btnCancel"};
    m.lineKeyTitle = QString();  // column 0 current
    m.fill = &fillCarFix;
    // The window keeps its own size; the shared size rules are not applied.
    m.size = ReopenMember::Size::None;
    m.clearDocSaved = true;
    return m;
}

void ReopenCarFix(const ReopenSource& source, QChar mode) { Reopen(CarFixReopenMember(), source, mode); }
void ReopenCarFix(TDataGrid* query, QChar mode) { ReopenCarFix(ReopenSource::fromGrid(query), mode); }

void NewCarFix()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("BX")))
        return;
    OpenedWindow form = OpenedWindow::create(QStringLiteral("TCarFix_F"), QString(), nullptr);
    // create can come back empty; then there is nothing to show or free.
    if (!form)
        return;
    form.widget()->setObjectName(QStringLiteral("CarFix_F_1"));
    form.widget()->setWindowTitle(QStringLiteral("新建报修单"));
    form.hide(QStringLiteral("btnBill"));
    form.hide(QStringLiteral("btnQry"));
    // Starts the new order through the window's own button, before the window appears.
    form.press(QStringLiteral("btnAdd"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int desktop = screen ? screen->availableGeometry().width() : LauncherScreenWidth();
    // Width follows the desktop, height the launcher's screen width: an available width of 1920
    // gives 1910 by 490, while a launcher width of 1024 makes the height 604.
    form.widget()->resize(desktop - 10, LauncherScreenWidth() == 1024 ? 604 : 490);
    form.showModal();
    // showModal returns once the window is closed, so it can be freed here.
    form.free();
}

} // namespace shared
