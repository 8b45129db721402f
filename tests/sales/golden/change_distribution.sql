declare @NewNo varchar(15) select @NewNo='XS080310-001' select @NewNo
declare @RowNo int,@List_No int,@List_No2 int,
 @Remain_Num float,@In_Date datetime,@FList_No int,@FInWare_No varchar(15),@iBillType_ID int,@Unit_Price float,@Batch_No varchar(15),@Valid_Date varchar(20),@Create_Date datetime,@Face_Quali varchar(20),@Supplier_Com varchar(12),@CurOut_Num float,@SumOut_Num float
update aOutMemo set PerOut_Num='2',PerOut_Date='2008-03-11',Out_UnitPrice='20',ClientType_ID='04',Client_ID2='B1',Out_Name='李四',Invoice_No='',OutRemark='备注',Out_Tax='0',Retail_Price='20',Out_Agio='0.9',OBat_No='',Row_Remark='',Protect_Month='0',Score_Amt='0' where Order_ID='1' and OutBase_No='XS080310-001' and ComUnit_ID='01'
update aAuditor set Out_Num=Out_Num-1 where List_No='3' and InWare_No='RK3' and ComUnit_ID='01'
update aOutMemo set PerOut_Num='2',PerOut_Date='2008-03-11',Out_UnitPrice='4.5',ClientType_ID='04',Client_ID2='B1',Out_Name='李四',Invoice_No='',OutRemark='备注',Out_Tax='0',Retail_Price='5',Out_Agio='0.9',OBat_No='',Row_Remark='',Protect_Month='0',Score_Amt='0' where Order_ID='2' and OutBase_No='XS080310-001' and ComUnit_ID='01'
select @SumOut_Num = 1 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'G4' and StorePos_ID='1' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-11' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G4','',@List_No,@CurOut_Num,'2008-03-11',@NewNo,'备注',7,'04','B1',7,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',10,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num = @SumOut_Num - @CurOut_Num
  if (@SumOut_Num = 0) Break
 end
  FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com END CLOSE C_aAuditor DEALLOCATE C_aAuditor
 if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor WHERE Material_ID = 'G4' and StorePos_ID='1' and ComUnit_ID='01' order by In_Date desc,List_No desc
 if (@FList_No is NULL) raiserror(N'出库找不到库存批次（商品：G4），单据未保存', 16, 1) else begin select @CurOut_Num=@SumOut_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-11' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G4','',@List_No,@CurOut_Num,'2008-03-11',@NewNo,'备注',7,'04','B1',7,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',10,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2008-03-11' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2008-03-11',Out_UnitPrice=7,ClientType_ID='04',Client_ID2='B1',OutRemark='备注',Out_Tax=0,Retail_Price=7,Out_Agio=0.9,Row_Remark='',OBat_No='',Input_Man='ADMIN',Out_Name='李四',Protect_Month=0,Score_Amt=0,Invoice_No='' where Material_ID = 'G4' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'G4' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end
update aOutMemo set Car_Type='',Car_No='',Car_KM='0',Fix_No='',CurState='L',Price_No='',Pact_No='',Hold_No='',Input_Datetime='2008-03-13 10:00:00',AmtMode_ID='1',oBizType_ID='0',TrafficMode_ID='0',Chk_Man='',Keep_Man='',Acc_Man='',Check_Man='',oBillType_ID='5',Co_Seller='',Audit_State='D',Audit_Man='',Audit_Date='',AutoAgio_State='N',IS_InVoice='',DrawMate_Man='',MediFlow_Code='',Receive_Man='',Get_Days='0',Client_Prize=0,Individual_Integral=0,Product_AddCent=0,Enlist_AddCent=0,Halve_Enjoyment=0,Other_AddCent=0,Integral_Consume=0,Balance_Integral=0,Traffic_Fee=0,Traffic_ToAmt='',OShould_Amt=0,OReal_Amt=0,CardFee=0,InvoiceFee=0
 where ComUnit_ID='01' and OutBase_No=@NewNo
 update aOutMemo set Client_Prize='0',Individual_Integral='0',Product_AddCent='0',Enlist_AddCent='0',Halve_Enjoyment='0',Other_AddCent='0',Integral_Consume='0',Balance_Integral='0',Traffic_Fee='0',OShould_Amt='56',OReal_Amt='56'
 where ComUnit_ID='01' and OutBase_No=@NewNo and RowNo=1
 if (select count(*) from aShouldGet where ComUnit_ID='01' and OutListNo=@NewNo and EarnType_ID=1)<>0 begin
 if (select count(*) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)>1
 begin update aShouldGet set sGet_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo end
 update aShouldGet set sGet_Amt='56' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) update aShouldGet set Get_ComName='B1',Cs_Seller='' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo if (select sum(sReal_Amt) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)<>'56' begin
 update aShouldGet set sReal_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo
 update aShouldGet set sReal_Amt='56' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) end
 end else begin
 select @List_No2=max(GetOrder_ID)+1 from aShouldGet where ComUnit_ID='01'
 if (@List_No2 is NULL) select @List_No2=1
 insert into aShouldGet(ComUnit_ID,GetOrder_ID,Get_ComName,GetCheQue_No,sGet_Date,sGet_Amt,GetRemark,EarnType_ID,sReal_Amt,HandleMan,Input_Man,Input_Date,OutListNo,RidMark,Rid_Amt,Cs_Seller)
 values('01',@List_No2,'B1','','2008-03-11','56','备注','1','56','李四','ADMIN','2008-03-12',@NewNo,'',0,'')
 end
delete from aOtherAmtMode where OutBase_No=@NewNo and ComUnit_ID='01'
declare @AllOutNum float,@InWare_No varchar(15)
 select @InWare_No=InWare_No from aAuditor where ComUnit_ID='B1' and HeadOutBase_No='XS080310-001' if (@InWare_No<>'') begin select @AllOutNum=sum(PerOut_Num) from aOutMemo where ComUnit_ID='01' and Material_ID = 'G2' and Batch_No='P2' and OutBase_No='XS080310-001' update aAuditor set In_Date='2008-03-11',In_Num=@AllOutNum,Unit_Price='20',AmtMode_ID='1' where Supplier_Com='01' and Material_ID = 'G2' and Batch_No='P2' and InWare_No=@InWare_No and ComUnit_ID='B1'
 select @AllOutNum=sum(PerOut_Num) from aOutMemo where ComUnit_ID='01' and Material_ID = 'G3' and Batch_No='P3' and OutBase_No='XS080310-001' update aAuditor set In_Date='2008-03-11',In_Num=@AllOutNum,Unit_Price='4.5',AmtMode_ID='1' where Supplier_Com='01' and Material_ID = 'G3' and Batch_No='P3' and InWare_No=@InWare_No and ComUnit_ID='B1'
 declare @NewNoI varchar(15) select @NewNoI=@InWare_No declare @RowNoI int,@List_NoI int
 select @RowNoI=max(aOrder_ID)+1 from aAuditor where ComUnit_ID='B1' and InWare_No=@NewNoI if (@RowNoI is NULL) select @RowNoI=1
 select @List_NoI=max(List_No)+1 from aAuditor where ComUnit_ID='B1' if (@List_NoI is NULL) select @List_NoI=1
 insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,iBillType_ID,Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) values('B1',@List_NoI,'2008-03-11','G4','',@RowNoI,@NewNoI,'1','7',0,'7',0,'2008-03-11','','01','0','','ADMIN','李四','1','0','0','','','2008-03-12','10','1','',@NewNo,'','','','','','','','4','I','','','7','7',0,'')
 update aAuditor set Should_Amt='56',Real_Amt='56'
 where Supplier_Com='01' and InWare_No=@InWare_No and ComUnit_ID='B1' and aOrder_ID=1
 if (select count(*) from aSupplierPay where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No)>1
 begin update aSupplierPay set sPay_Amt=0 where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No end
 update aSupplierPay set sPay_Amt='56' where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No and ListNo=(select min(ListNo) from aSupplierPay where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No) update aSupplierPay set Supplier_Com='01' where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No if (select sum(pReal_Amt) from aSupplierPay where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No)<>'56' begin
 update aSupplierPay set pReal_Amt=0 where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No
 update aSupplierPay set pReal_Amt='56' where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No and ListNo=(select min(ListNo) from aSupplierPay where PayType_ID=1 and ComUnit_ID='B1' and InListNo=@InWare_No) end
 end
