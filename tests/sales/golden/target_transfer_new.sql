declare @NewNoI varchar(11) select @NewNoI=max(right(InWare_No,3))+1 from aAuditor with(TABLOCKX) where InWare_No like 'RK080310%' and ComUnit_ID = '01' if (@NewNoI is NULL) select @NewNoI='RK'+'080310'+'001' else select @NewNoI='RK'+'080310' +REPLICATE(0,3-len(@NewNoI))+convert(varchar,@NewNoI)
 if (@NewNoI is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNoI
 declare @RowNoI int,@List_NoI int
 select @RowNoI=max(aOrder_ID)+1 from aAuditor where ComUnit_ID='01' and InWare_No=@NewNoI if (@RowNoI is NULL) select @RowNoI=1
 select @List_NoI=max(List_No)+1 from aAuditor where ComUnit_ID='01' if (@List_NoI is NULL) select @List_NoI=1
 insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,iBillType_ID,Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) values('01',@List_NoI,'2008-03-10','G2','',@RowNoI,@NewNoI,'3','20',0,'20',0,'2008-03-10','','1','0','','ADMIN','李四','2','69','69','P2','','2008-03-12','9','1','',@NewNo,'','','','','','','','3','I','','','20','20',0,'')
 select @RowNoI=max(aOrder_ID)+1 from aAuditor where ComUnit_ID='01' and InWare_No=@NewNoI if (@RowNoI is NULL) select @RowNoI=1
 select @List_NoI=max(List_No)+1 from aAuditor where ComUnit_ID='01' if (@List_NoI is NULL) select @List_NoI=1
 insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,iBillType_ID,Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) values('01',@List_NoI,'2008-03-10','G3','',@RowNoI,@NewNoI,'2','4.5',0,'4.5',0,'2008-03-10','','1','0','','ADMIN','李四','2','0','0','P3','','2008-03-12','9','1','',@NewNo,'','','','O''Brien','','','','3','I','','','4.5','4.5',0,'')
 if (select count(*) from aSupplierPay where ComUnit_ID='01' and InListNo=@NewNoI and PayType_ID=1)<>0 begin if (select count(*) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI)>1
 begin update aSupplierPay set sPay_Amt=0 where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI end
 update aSupplierPay set sPay_Amt='69' where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI and ListNo=(select min(ListNo) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI) update aSupplierPay set Supplier_Com='1' where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI if (select sum(pReal_Amt) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI)<>'69' begin
 update aSupplierPay set pReal_Amt=0 where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI
 update aSupplierPay set pReal_Amt='69' where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI and ListNo=(select min(ListNo) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@NewNoI) end
 end else begin
 select @List_No2=max(ListNo)+1 from aSupplierPay where ComUnit_ID='01'
 if (@List_No2 is NULL) select @List_No2=1
 insert into aSupplierPay(ComUnit_ID,ListNo,Supplier_Com,CheQue_No,sPay_Date,sPay_Amt,SupRemark,PayType_ID,HandleMan,pReal_Amt,Input_Man,Input_Date,InListNo)
 values('01',@List_No2,'1','','2008-03-10','69','备注','1','李四','69','ADMIN','2008-03-12',@NewNoI)
 end 