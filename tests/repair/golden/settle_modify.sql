declare @NewNo varchar(15) select @NewNo='XS001' select @NewNo
declare @RowNo int,@List_No int,@List_No2 int,
 @Remain_Num float,@In_Date datetime,@FList_No int,@FInWare_No varchar(15),@iBillType_ID int,@Unit_Price float,@Batch_No varchar(15),@Valid_Date varchar(20),@Create_Date datetime,@Face_Quali varchar(20),@Supplier_Com varchar(12),@CurOut_Num float,@SumOut_Num float
update aOutMemo set Out_UnitPrice=150,Retail_Price=150,Out_Agio=1,Out_Tax=0 where Order_ID=1 and OutBase_No=@NewNo and ComUnit_ID='01'
update aOutMemo set Out_UnitPrice=80,Retail_Price=80,Out_Agio=1,Out_Tax=0 where Order_ID=2 and OutBase_No=@NewNo and ComUnit_ID='01'
update aOutMemo set Out_UnitPrice=50,Retail_Price=50,Out_Agio=1,Out_Tax=0 where Order_ID=3 and OutBase_No=@NewNo and ComUnit_ID='01'
select @SumOut_Num = 1 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'FW010002' and StorePos_ID='3' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2026-12-12' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'FW010002','',@List_No,@CurOut_Num,'2026-12-12',@NewNo,'',30,'01','C001',30,1,'收银甲','施工乙','3',@RowNo,'2026-12-12',10,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num = @SumOut_Num - @CurOut_Num
  if (@SumOut_Num = 0) Break
 end
  FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com END CLOSE C_aAuditor DEALLOCATE C_aAuditor
 if (@FList_No is NULL) begin select top 1 @FList_No=List_No,@FInWare_No=InWare_No,@In_Date=In_Date,@iBillType_ID=iBillType_ID,@Unit_Price=Unit_Price,@Batch_No=Batch_No,@Valid_Date=Valid_Date,@Create_Date=Create_Date,@Face_Quali=Face_Quali,@Supplier_Com=Supplier_Com from aAuditor WHERE Material_ID = 'FW010002' and StorePos_ID='3' and ComUnit_ID='01' order by In_Date desc,List_No desc
 if (@FList_No is NULL) raiserror(N'出库找不到库存批次（商品：FW010002），单据未保存', 16, 1) else begin select @CurOut_Num=@SumOut_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2026-12-12' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'FW010002','',@List_No,@CurOut_Num,'2026-12-12',@NewNo,'',30,'01','C001',30,1,'收银甲','施工乙','3',@RowNo,'2026-12-12',10,'',0,0,0,'',0,0,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2026-12-12' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2026-12-12',Out_UnitPrice=30,ClientType_ID='01',Client_ID2='C001',OutRemark='',Out_Tax=0,Retail_Price=30,Out_Agio=1,Row_Remark='',OBat_No='',Input_Man='收银甲',Out_Name='施工乙',Protect_Month=0,Score_Amt=0,Invoice_No='' where Material_ID = 'FW010002' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'FW010002' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end
update aOutMemo set Out_UnitPrice=30,Retail_Price=30,Out_Agio=1,Out_Tax=0 where Order_ID=11 and OutBase_No=@NewNo and ComUnit_ID='01'
update aOutMemo set Out_UnitPrice=200,Retail_Price=200,Out_Agio=1,Out_Tax=0 where Order_ID=12 and OutBase_No=@NewNo and ComUnit_ID='01'
delete from bSettle where ComUnit_ID='01' and Settle_No=@NewNo
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',11,@NewNo,1,'P00001',2,30,'','收银甲','2026-12-12 10:20:30',0,0,30,1,0,'','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',12,@NewNo,2,'P00002',1,200,'前轮','收银甲','2026-12-12 10:20:30',0,0,200,1,0,'','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',1,@NewNo,3,'FW0001',1,150,'全合成','收银甲','2026-12-12 10:20:30',0,0,150,1,3,'师傅甲','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
exec P_bCarSubFix '01','WX2612001',-1,'FW0001','换机油','师傅甲','全合成','N',150,''
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',2,@NewNo,4,'FW0002',1,80,'','收银甲','2026-12-12 10:20:30',0,0,80,1,2,'师傅乙','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
exec P_bCarSubFix '01','WX2612001',-1,'FW0002','四轮定位','师傅乙','','N',80,''
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',3,@NewNo,5,'FW010001',1,50,'','收银甲','2026-12-12 10:20:30',0,0,50,1,2,'师傅丙','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
exec P_bCarSubFix '01','WX2612001',-1,'FW010001','洗车','师傅丙','','N',50,''
insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name) values('01',0,@NewNo,6,'FW010002',1,30,'','收银甲','2026-12-12 10:20:30',0,0,30,1,2,'师傅丙','C001',3,'制单甲','下次保养 5000 公里','检验丙','收款乙','WX2612001','桑塔纳','京A12345',12000,'施工乙','2026-12-12',2,0,0,'王小明','VIP001','个人客户')
exec P_bCarSubFix '01','WX2612001',-1,'FW010002','补胎','师傅丙','','N',30,''
update aOutMemo set Car_Type='桑塔纳',Car_No='京A12345',Car_KM=12000,oBizType_ID='2',Chk_Man='',Keep_Man='',Acc_Man='',Check_Man='',Work_Man='施工乙',oBillType_ID='1',Fix_No='WX2612001',CurState='O',Input_Datetime='2026-12-12 10:20:30',DrawMate_Man='',Individual_Integral=0,Settle_Date='2026-12-12',Client_Prize=0,AmtMode_ID=2 where ComUnit_ID='01' and OutBase_No=@NewNo
update aOutMemo set Client_Name='王小明',Leaguer_Card='VIP001',Client_Property='',Post_Addr='北京路1号',IDcard='',Sex='',Tel='8801',Mobile='13900000001',linkMan_Name='',City_Name='北京' where ComUnit_ID='01' and OutBase_No=@NewNo
update aOutMemo set Individual_Integral=570,Client_Prize=0,OShould_Amt=570,OReal_Amt=570 where ComUnit_ID='01' and OutBase_No=@NewNo and RowNo=1
if (select count(*) from aShouldGet where ComUnit_ID='01' and OutListNo=@NewNo and EarnType_ID=1)<>0 begin if (select count(*) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)>1
 begin update aShouldGet set sGet_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo end
 update aShouldGet set sGet_Amt=570 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) update aShouldGet set Get_ComName='C001',Cs_Seller='收银甲' where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo if (select sum(sReal_Amt) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo)<>570 begin
 update aShouldGet set sReal_Amt=0 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo
 update aShouldGet set sReal_Amt=570 where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet where EarnType_ID=1 and ComUnit_ID='01' and OutListNo=@NewNo) end
 end else begin
 select @List_No2=max(GetOrder_ID)+1 from aShouldGet where ComUnit_ID='01'
 if (@List_No2 is NULL) select @List_No2=1
 insert into aShouldGet(ComUnit_ID,GetOrder_ID,Get_ComName,GetCheQue_No,sGet_Date,sGet_Amt,GetRemark,EarnType_ID,sReal_Amt,HandleMan,Input_Man,Input_Date,OutListNo,RidMark,Rid_Amt,Cs_Seller)
 values('01',@List_No2,'C001','','2026-12-12',570,'','1',570,'施工乙','收银甲','2026-12-12',@NewNo,'',0,'收银甲')
 end
update bCarFix set CurState='S' where Fix_No='WX2612001' and ComUnit_ID='01'
update aOutMemo set CurState='S' where Fix_No='WX2612001' and ComUnit_ID='01' and (CurState is null or CurState<>'S')
update bSettle set OShould_Amt=(select top 1 OShould_Amt from aOutMemo h where h.OutBase_No=@NewNo and h.RowNo=1 and h.ComUnit_ID='01'),OReal_Amt=(select top 1 OReal_Amt from aOutMemo h where h.OutBase_No=@NewNo and h.RowNo=1 and h.ComUnit_ID='01') where ComUnit_ID='01' and Settle_No=@NewNo and RowNo=1
