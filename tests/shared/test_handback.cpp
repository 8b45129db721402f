// Hand-back through the placeholder members of the paper queries: the button hidden until the
// document window shows it; on a paper of the list the own-data rule, the question, and on Yes the
// number in crFields[0] with AutoInFlag set and the window closed; No or a refusal hands nothing back.
#include "querylaunch_fixture.h"

#include <QPushButton>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace PRADOMI_TEST_FILE {

struct Paper {
    const char* formClass;
    const char* button;
    QString caption;
    const char* insert;  // a paper of unit 01 entered by 王五, numbered P'1
};

class HandBack : public LauncherTest {
public:
    explicit HandBack(const QString& edition = QStringLiteral("pradomi")) : LauncherTest(edition) {}
    // An operator under the own-data right VI named 李四, or ADMIN.
    void setOperatorFor(const QString& id)
    {
        setOperator(id, {QStringLiteral("VI")});
        if (id != QLatin1String("ADMIN"))
            CurOperator.Operator_Name = QStringLiteral("李四");
    }
    void handBack(const Paper& p);
};

class RepairHandBack : public HandBack {
protected:
    RepairHandBack() : HandBack(QStringLiteral("keltrix")) {}
};

void HandBack::handBack(const Paper& p)
{
    SCOPED_TRACE(p.formClass);
    ASSERT_TRUE(TMVarsSql::ExecSql(QString::fromUtf8(p.insert)));
    struct Attempt {
        const char* operatorId;
        int answer;
        bool handedBack;
        QStringList boxes;
    };
    const QString ask = QStringLiteral("确实要将 P'1 回带吗？");
    const QString own = QStringLiteral("对不起，权限不够，您只能操作以您身份录入的数据！");
    const QList<Attempt> attempts{
        {"CLERK01", IDYES, false, {own}},  // another's paper under the own-data right VI
        {"ADMIN", IDNO, false, {ask}},
        {"ADMIN", IDYES, true, {ask}},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.operatorId);
        std::unique_ptr<QWidget> w(FormRegistry::create(QString::fromLatin1(p.formClass), nullptr));
        auto* q = qobject_cast<shared::TQueryForm*>(w.get());
        ASSERT_NE(q, nullptr);
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(p.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), p.caption);
        EXPECT_TRUE(button->isHidden());
        button->show();
        w->show();
        ASSERT_TRUE(q->RunQuery());
        ASSERT_EQ(q->query()->rowCount(), 1);
        q->grid()->setFocusedCell(0, 0);

        setOperatorFor(QString::fromLatin1(a.operatorId));
        CodeResult.crFields = QStringList{QString()};
        TDBVarUnit::AutoInFlag = false;
        msgs.clear();
        msgs.answer(a.answer);
        button->click();
        EXPECT_EQ(msgs.texts(), a.boxes);
        EXPECT_EQ(CodeResult.crFields.value(0), a.handedBack ? QStringLiteral("P'1") : QString());
        EXPECT_EQ(TDBVarUnit::AutoInFlag, a.handedBack);
        EXPECT_EQ(w->isVisible(), !a.handedBack);
    }
}

TEST_F(HandBack, PaperQueriesHandTheNumberBack)
{
    const QString getInfor = QStringLiteral("信息回带&G");
    const QList<Paper> papers{
        {"TOutPriceQry_F", "btnGetInfor", getInfor,
         "insert into aOutPrice (ComUnit_ID, List_No, Price_No, Input_Man) values ('01', 1, 'P''1', '王五')"},
        {"TaPactQry_F", "btnGetInfor", getInfor,
         "insert into aPact (ComUnit_ID, List_No, Pact_No, Input_Man) values ('01', 1, 'P''1', '王五')"},
        {"TaHoldQry_F", "btnGetInfor", getInfor,
         "insert into aHold (ComUnit_ID, List_No, Hold_No, Input_Man) values ('01', 1, 'P''1', '王五')"},
        {"TReceiptQry_F", "btnGetInfor", getInfor,
         "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, Input_Man) values ('01', 1, 'P''1', '王五')"},
    };
    for (const Paper& p : papers)
        handBack(p);
}

TEST_F(RepairHandBack, RepairOrderQueryHandsTheNumberBack)
{
    handBack({"TCarFixQry_F", "btnGetCarInfor", QStringLiteral("带回报修信息&G"),
              "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Input_Man) values ('01', 1, 'P''1', '王五')"});
}

}  // namespace PRADOMI_TEST_FILE
