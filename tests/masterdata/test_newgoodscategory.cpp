// The first goods item of an empty catalogue, in both kinds of edition: the service category that
// the program makes for itself is no place for goods, so "新建&A" asks for a big category first.
#include <gtest/gtest.h>

#include "core/formregistry.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "masterdata/twarehousein_f.h"
#include "masterdata/twareini_f.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

class NewGoodsCategory : public ::testing::TestWithParam<const char*> {
protected:
    NewGoodsCategory() : db(QString::fromLatin1(GetParam())) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        const bool pradomi = QByteArray(GetParam()) == "pradomi";
        SysPara.EditionNo = pradomi ? '1' : '7';
        SysPara.GoodsTitle = pradomi ? QStringLiteral("药品") : QStringLiteral("商品");
        SysPara.FourDir = QStringLiteral("N");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            if (auto* e = qobject_cast<masterdata::TWareHouseIn_F*>(w))
                opened << e->text(QStringLiteral("eMaterial_BigType")) + QLatin1Char('/') + e->text(QStringLiteral("eMaterial_ID"));
            return 0;
        });
        msgs.clear();
    }
    void TearDown() override { FormRegistry::setModalRunner(previous); }

    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    FormRegistry::ModalRunner previous;
    QStringList opened;  // big category / proposed ID of each goods editor shown
};

} // namespace

TEST_P(NewGoodsCategory, TheServiceCategoryAloneIsNoPlaceForGoods)
{
    write({"delete from cMaterialTinyType where MaterialBigType_ID<>'FW'", "delete from cMidType where MaterialBigType_ID<>'FW'",
           "delete from cMaterialBigType where MaterialBigType_ID<>'FW'"});
    ASSERT_TRUE(TDBVarOnDemand::EnsureServiceCategory());  // what a new database of the medicine editions holds
    {
        masterdata::TWareIni_F w;
        w.show();
        w.btnAddClick();
        EXPECT_EQ(msgs.last(), "请先新建大类！");
        EXPECT_EQ(opened, QStringList());
        // The root's default may be FW; it is not taken either (nor by 成批新建).
        w.NewBigType = QStringLiteral("FW");
        w.NewTinyType = QStringLiteral("01");
        msgs.clear();
        EXPECT_FALSE(w.PrepareNewCategory());
        EXPECT_EQ(msgs.last(), "请先新建大类！");
    }
    write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '西药')",
           "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
           "values ('YP', '-', '01', '片剂')"});
    masterdata::TWareIni_F w;
    w.show();
    w.NewBigType = QStringLiteral("FW");  // as a click on the root may leave it
    w.btnAddClick();
    EXPECT_EQ(opened, QStringList{"YP/YP010001"});
}

INSTANTIATE_TEST_SUITE_P(Editions, NewGoodsCategory, ::testing::Values("pradomi", "ferlith"));

} // namespace PRADOMI_TEST_FILE
