 update aOutMemo set Car_Type='',Car_No='',Car_KM='0',Fix_No='F1',CurState='I',Price_No='',Pact_No='',Hold_No='',Input_Datetime='2008-03-12 09:05:00',AmtMode_ID='1',oBizType_ID='0',TrafficMode_ID='0',Chk_Man='',Keep_Man='',Acc_Man='',Check_Man='',oBillType_ID='1',Co_Seller='',Audit_State='D',Audit_Man='',Audit_Date='',AutoAgio_State='N',IS_InVoice='',DrawMate_Man='',MediFlow_Code='',Receive_Man='',Get_Days='0',Client_Prize=0,Individual_Integral=0,Product_AddCent=0,Enlist_AddCent=0,Halve_Enjoyment=0,Other_AddCent=0,Integral_Consume=0,Balance_Integral=0,Traffic_Fee=0,Traffic_ToAmt='',OShould_Amt=0,OReal_Amt=0,CardFee=0,InvoiceFee=0
 where ComUnit_ID='01' and OutBase_No=@NewNo
 update aOutMemo set Client_Prize='0',Individual_Integral='0',Product_AddCent='0',Enlist_AddCent='0',Halve_Enjoyment='0',Other_AddCent='0',Integral_Consume='0',Balance_Integral='0',Traffic_Fee='0',OShould_Amt='92',OReal_Amt='60'
 where ComUnit_ID='01' and OutBase_No=@NewNo and RowNo=1
 update bCarFix set CurState='S' where Fix_No ='F1' and ComUnit_ID='01'
 update aOutMemo set CurState='S' where Fix_No ='F1' and ComUnit_ID='01'
 if (select count(*) from aShouldGet where ComUnit_ID='01' and OutListNo=@NewNo and EarnType_ID=1)<>0 begin
 if (select count(*) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)>1
 begin update aShouldGet set sGet_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo end
 update aShouldGet set sGet_Amt='92' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) update aShouldGet set Get_ComName='C1',Cs_Seller='' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo if (select sum(sReal_Amt) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)<>'60' begin
 update aShouldGet set sReal_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo
 update aShouldGet set sReal_Amt='60' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) end
 end else begin
 select @List_No2=max(GetOrder_ID)+1 from aShouldGet where ComUnit_ID='01'
 if (@List_No2 is NULL) select @List_No2=1
 insert into aShouldGet(ComUnit_ID,GetOrder_ID,Get_ComName,GetCheQue_No,sGet_Date,sGet_Amt,GetRemark,EarnType_ID,sReal_Amt,HandleMan,Input_Man,Input_Date,OutListNo,RidMark,Rid_Amt,Cs_Seller)
 values('01',@List_No2,'C1','','2008-03-10','92','备注','1','60','李四','ADMIN','2008-03-12',@NewNo,'',0,'')
 end 