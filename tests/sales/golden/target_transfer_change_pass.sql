 declare @AllOutNum float,@InWare_No varchar(15)
 select @InWare_No=InWare_No from aAuditor where ComUnit_ID='01' and HeadOutBase_No='XS080310-001' if (@InWare_No<>'') begin select @AllOutNum=sum(PerOut_Num) from aOutMemo where ComUnit_ID='01' and Material_ID = 'G2' and Batch_No='P2' and OutBase_No='XS080310-001' update aAuditor set In_Date='2008-03-11',In_Num=@AllOutNum,Unit_Price='20',AmtMode_ID='1' where Supplier_Com='1' and Material_ID = 'G2' and Batch_No='P2' and InWare_No=@InWare_No and ComUnit_ID='01'
 select @AllOutNum=sum(PerOut_Num) from aOutMemo where ComUnit_ID='01' and Material_ID = 'G3' and Batch_No='P3' and OutBase_No='XS080310-001' update aAuditor set In_Date='2008-03-11',In_Num=@AllOutNum,Unit_Price='4.5',AmtMode_ID='1' where Supplier_Com='1' and Material_ID = 'G3' and Batch_No='P3' and InWare_No=@InWare_No and ComUnit_ID='01'
 declare @NewNoI varchar(15) select @NewNoI=@InWare_No declare @RowNoI int,@List_NoI int
 select @RowNoI=max(aOrder_ID)+1 from aAuditor where ComUnit_ID='01' and InWare_No=@NewNoI if (@RowNoI is NULL) select @RowNoI=1
 select @List_NoI=max(List_No)+1 from aAuditor where ComUnit_ID='01' if (@List_NoI is NULL) select @List_NoI=1
 insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,iBillType_ID,Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) values('01',@List_NoI,'2008-03-11','G4','',@RowNoI,@NewNoI,'1','7',0,'7',0,'2008-03-11','','1','0','','ADMIN','李四','2','0','0','','','2008-03-12','10','1','',@NewNo,'','','','','','','','3','I','','','7','7',0,'')
 update aAuditor set Should_Amt='56' where Supplier_Com='1' and InWare_No=@InWare_No and ComUnit_ID='01' and aOrder_ID=1
 if (select count(*) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@InWare_No)>1
 begin update aSupplierPay set sPay_Amt=0 where PayType_ID=1 and ComUnit_ID='01' and InListNo=@InWare_No end
 update aSupplierPay set sPay_Amt='56' where PayType_ID=1 and ComUnit_ID='01' and InListNo=@InWare_No and ListNo=(select min(ListNo) from aSupplierPay where PayType_ID=1 and ComUnit_ID='01' and InListNo=@InWare_No) update aAuditor set Audit_State='V'
 where InWare_No=@InWare_No
 and ComUnit_ID='01';
 end 