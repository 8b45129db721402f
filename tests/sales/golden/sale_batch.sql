declare @NewNo varchar(11) select @NewNo=max(right(OutBase_No,3))+1 from aOutMemo with(TABLOCKX) where OutBase_No like 'XS080310%' and ComUnit_ID = '01' if (@NewNo is NULL) select @NewNo='XS'+'080310'+'001' else select @NewNo='XS'+'080310' +REPLICATE(0,3-len(@NewNo))+convert(varchar,@NewNo)
 if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo
declare @RowNo int,@List_No int,@List_No2 int,
 @Remain_Num float,@In_Date datetime,@FList_No int,@FInWare_No varchar(15),@iBillType_ID int,@Unit_Price float,@Batch_No varchar(15),@Valid_Date varchar(20),@Create_Date datetime,@Face_Quali varchar(20),@Supplier_Com varchar(12),@CurOut_Num float,@SumOut_Num float
select @SumOut_Num = 7 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'G1' and StorePos_ID='1' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G1','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',9,'01','C1',10,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num = @SumOut_Num - @CurOut_Num
  if (@SumOut_Num = 0) Break
 end
  FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com END CLOSE C_aAuditor DEALLOCATE C_aAuditor
 if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor WHERE Material_ID = 'G1' and StorePos_ID='1' and ComUnit_ID='01' order by In_Date desc,List_No desc
 if (@FList_No is NULL) raiserror(N'出库找不到库存批次（商品：G1），单据未保存', 16, 1) else begin select @CurOut_Num=@SumOut_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G1','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',9,'01','C1',10,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2008-03-10',Out_UnitPrice=9,ClientType_ID='01',Client_ID2='C1',OutRemark='备注',Out_Tax=0,Retail_Price=10,Out_Agio=0.9,Row_Remark='',OBat_No='',Input_Man='ADMIN',Out_Name='李四',Protect_Month=0,Score_Amt=0,Invoice_No='' where Material_ID = 'G1' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'G1' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end
select @SumOut_Num = 1 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'G2' and StorePos_ID='1' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G2','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',20,'01','C1',20,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num = @SumOut_Num - @CurOut_Num
  if (@SumOut_Num = 0) Break
 end
  FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com END CLOSE C_aAuditor DEALLOCATE C_aAuditor
 if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor WHERE Material_ID = 'G2' and StorePos_ID='1' and ComUnit_ID='01' order by In_Date desc,List_No desc
 if (@FList_No is NULL) raiserror(N'出库找不到库存批次（商品：G2），单据未保存', 16, 1) else begin select @CurOut_Num=@SumOut_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G2','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',20,'01','C1',20,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2008-03-10',Out_UnitPrice=20,ClientType_ID='01',Client_ID2='C1',OutRemark='备注',Out_Tax=0,Retail_Price=20,Out_Agio=0.9,Row_Remark='',OBat_No='',Input_Man='ADMIN',Out_Name='李四',Protect_Month=0,Score_Amt=0,Invoice_No='' where Material_ID = 'G2' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'G2' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end
select @SumOut_Num = 2 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'G3' and StorePos_ID='1' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G3','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',4.5,'01','C1',5,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num = @SumOut_Num - @CurOut_Num
  if (@SumOut_Num = 0) Break
 end
  FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com END CLOSE C_aAuditor DEALLOCATE C_aAuditor
 if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor WHERE Material_ID = 'G3' and StorePos_ID='1' and ComUnit_ID='01' order by In_Date desc,List_No desc
 if (@FList_No is NULL) raiserror(N'出库找不到库存批次（商品：G3），单据未保存', 16, 1) else begin select @CurOut_Num=@SumOut_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G3','',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'备注',4.5,'01','C1',5,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2008-03-10',Out_UnitPrice=4.5,ClientType_ID='01',Client_ID2='C1',OutRemark='备注',Out_Tax=0,Retail_Price=5,Out_Agio=0.9,Row_Remark='',OBat_No='',Input_Man='ADMIN',Out_Name='李四',Protect_Month=0,Score_Amt=0,Invoice_No='' where Material_ID = 'G3' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'G3' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end
update aOutMemo set Car_Type='',Car_No='',Car_KM='0',Fix_No='',CurState='L',Price_No='',Pact_No='',Hold_No='',Input_Datetime='2008-03-12 09:05:00',AmtMode_ID='2',oBizType_ID='0',TrafficMode_ID='0',Chk_Man='',Keep_Man='',Acc_Man='',Check_Man='',oBillType_ID='1',Co_Seller='',Audit_State='D',Audit_Man='',Audit_Date='',AutoAgio_State='N',IS_InVoice='Y',DrawMate_Man='',MediFlow_Code='',Receive_Man='',Get_Days='0',Client_Prize=0,Individual_Integral=0,Product_AddCent=0,Enlist_AddCent=0,Halve_Enjoyment=0,Other_AddCent=0,Integral_Consume=0,Balance_Integral=0,Traffic_Fee=0,Traffic_ToAmt='',OShould_Amt=0,OReal_Amt=0,CardFee=0,InvoiceFee=0
 where ComUnit_ID='01' and OutBase_No=@NewNo
 update aOutMemo set Client_Name='张三',Leaguer_Card='H01',Client_Property='',Post_Addr='地址',IDcard='',Sex='男',Tel='010-1',Mobile='',linkMan_Name='',City_Name='北京'
 where ComUnit_ID='01' and OutBase_No=@NewNo
 update aOutMemo set Client_Prize='0',Individual_Integral='0',Product_AddCent='0',Enlist_AddCent='0',Halve_Enjoyment='0',Other_AddCent='0',Integral_Consume='0',Balance_Integral='0',Traffic_Fee='0',OShould_Amt='92',OReal_Amt='60'
 where ComUnit_ID='01' and OutBase_No=@NewNo and RowNo=1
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
update aOutMemo set CardFee=PerOut_Num*Out_UnitPrice*2/100, InvoiceFee=PerOut_Num*Out_UnitPrice*5/100 where OutBase_No=@NewNo and ComUnit_ID='01'
delete from aOtherAmtMode where OutBase_No=@NewNo and ComUnit_ID='01'
insert into aOtherAmtMode(ComUnit_ID,OutBase_No,RowNo,AmtMode_ID,Real_Amt,Remark) values('01',@NewNo,1,'1','40','a')
insert into aOtherAmtMode(ComUnit_ID,OutBase_No,RowNo,AmtMode_ID,Real_Amt,Remark) values('01',@NewNo,2,'2','20','O''Brien')
