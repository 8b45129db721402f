 update aOutMemo set Car_Type='',Car_No='',Car_KM='0',Fix_No='F1',CurState='I',Price_No='',Pact_No='',Hold_No='',Input_Datetime='2008-03-12 09:05:00',AmtMode_ID='1',oBizType_ID='0',TrafficMode_ID='0',Chk_Man='',Keep_Man='',Acc_Man='',Check_Man='',oBillType_ID='1',Co_Seller='',Audit_State='D',Audit_Man='',Audit_Date='',AutoAgio_State='N',IS_InVoice='',DrawMate_Man='',MediFlow_Code='',Receive_Man='',Get_Days='0',Client_Prize=0,Individual_Integral=0,Product_AddCent=0,Enlist_AddCent=0,Halve_Enjoyment=0,Other_AddCent=0,Integral_Consume=0,Balance_Integral=0,Traffic_Fee=0,Traffic_ToAmt='',OShould_Amt=0,OReal_Amt=0,CardFee=0,InvoiceFee=0
 where ComUnit_ID='01' and OutBase_No=@NewNo
 update aOutMemo set Client_Prize='0',Individual_Integral='0',Product_AddCent='0',Enlist_AddCent='0',Halve_Enjoyment='0',Other_AddCent='0',Integral_Consume='0',Balance_Integral='0',Traffic_Fee='0',OShould_Amt='92' where ComUnit_ID='01' and OutBase_No=@NewNo and RowNo=1
 update bCarFix set CurState='O' where Fix_No ='F1' and ComUnit_ID='01' and CurState='I'
 update aOutMemo set CurState='O' where Fix_No ='F1' and ComUnit_ID='01' and CurState='I'
 if (select count(*) from aShouldGet where ComUnit_ID='01' and OutListNo=@NewNo and EarnType_ID=1)<>0 begin
 if (select count(*) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)>1
 begin update aShouldGet set sGet_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo end
 update aShouldGet set sGet_Amt='92' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) end else begin
 end 