 update aAuditor set Out_Num = Out_Num + 3,Out_Date='2008-03-10' where List_No = '1' and InWare_No='RK1' and ComUnit_ID='01'
 update aOutMemo
 set PerOut_Num=PerOut_Num+3,PerOut_Date='2008-03-10',Out_UnitPrice=9,ClientType_ID='01',Client_ID2='C1',OutRemark='O''Brien; --',Out_Tax=17,Retail_Price=10,Out_Agio=0.9,Row_Remark='行',OBat_No='OB1',Out_Name='李四',Protect_Month=12,Score_Amt=0.5,Invoice_No='FP1'
 where Material_ID = 'G1' and Order_ID ='42' and outList_No='1' and OutInWare_No='RK1' and OutBase_No=@NewNo and ComUnit_ID='01' 