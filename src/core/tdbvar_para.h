#pragma once
// System parameters: loading SysPara, storing one parameter, the version stamp (tdbvar_para.cpp).

#include <QString>

class SaveBatch;

class TDBVarPara {
public:
    static inline QString BadMateMsg;  // goods word + "号输入错误或为禁用状态。"
    // Fills SysPara from sPaEx, sPara, "APara.ini" and the one-value files.
    static void LoadSysPara();
    // The front-desk settings of "APara.ini" [Pos].
    static void LoadPosSettings();
    // The display formats of MVars from AmtDigitNum and DigitNumOfNum.
    static void SetNumFormats();
    // The statement that stores one sPaEx parameter (insert or replace), values quoted.
    static QString ParaUpsertSql(const QString& key, const QString& value);
    // The same store as a statement of a save batch, values bound (several keys in one transaction).
    static void AddParaUpsert(SaveBatch& batch, const QString& key, const QString& value);
    // Compares the database's version stamp with the program's; true: the program must end.
    static bool CheckDbVersion();
    // Stores one parameter where it is kept (sPaEx, sPara, "APara.ini" or its one-value file) and
    // assigns the field of SysPara. False when the name is unknown or the write failed.
    static bool StoreSysPara(const QString& name, const QString& value);

protected:
    static void ResetParaFields() { BadMateMsg.clear(); }
};
