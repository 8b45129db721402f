 select @SumOut_Num = 5 select @FList_No=NULL,@FInWare_No=NULL
 DECLARE C_aAuditor CURSOR FOR select (In_Num-Out_Num-Back_Num) as Remain_Num,In_Date,List_No,InWare_No,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com from aAuditor WHERE Material_ID = 'G1' and StorePos_ID='1' and ComUnit_ID='01' and (In_Num-Back_Num) > Out_Num order by In_Date,List_No OPEN C_aAuditor FETCH NEXT FROM C_aAuditor INTO @Remain_Num, @In_Date, @FList_No,@FInWare_No,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com WHILE @@FETCH_STATUS = 0 BEGIN
 if (@Remain_Num > 0) and (@SumOut_Num > 0) begin
 
 if (@Remain_Num > @SumOut_Num) select @CurOut_Num=@SumOut_Num else select @CurOut_Num=@Remain_Num
  update aAuditor set Out_Num = Out_Num+@CurOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  select @RowNo=max(RowNo)+1 from aOutMemo where ComUnit_ID='01' and OutBase_No=@NewNo if (@RowNo is NULL) select @RowNo=1
 select @List_No=max(Order_ID)+1 from aOutMemo where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G1','FP1',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'O''Brien; --',9,'01','C1',10,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'行',0,0,17,'OB1',12,0.5,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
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
 insert into aOutMemo(ComUnit_ID,outList_No,OutInWare_No,In_Date,Material_ID,Invoice_No,Order_ID,PerOut_Num,PerOut_Date,OutBase_No,OutRemark,Out_UnitPrice,ClientType_ID,Client_ID2,Retail_Price,Out_Agio,Input_Man,Out_Name,OStorePos_ID,RowNo,Input_Date,Input_Time,Row_Remark,OShould_Amt,OReal_Amt,Out_Tax,OBat_No,Protect_Month,Score_Amt,iBillType_ID,Unit_Price,Batch_No,Valid_Date,Create_Date,Face_Quali,Supplier_Com) values('01',@FList_No,@FInWare_No,@In_Date,'G1','FP1',@List_No,@CurOut_Num,'2008-03-10',@NewNo,'O''Brien; --',9,'01','C1',10,0.9,'ADMIN','李四','1',@RowNo,'2008-03-12',9,'行',0,0,17,'OB1',12,0.5,@iBillType_ID,@Unit_Price,@Batch_No,@Valid_Date,@Create_Date,@Face_Quali,@Supplier_Com)
 select @SumOut_Num=0 end end
 if (@SumOut_Num > 0) begin
  update aAuditor set Out_Num = Out_Num+@SumOut_Num ,Out_Date='2008-03-10' where List_No =@FList_No and InWare_No=@FInWare_No and ComUnit_ID='01'
  update aOutMemo
 set PerOut_Num=PerOut_Num+@SumOut_Num,PerOut_Date='2008-03-10',Out_UnitPrice=9,ClientType_ID='01',Client_ID2='C1',OutRemark='O''Brien; --',Out_Tax=17,Retail_Price=10,Out_Agio=0.9,Row_Remark='行',OBat_No='OB1',Out_Name='李四',Protect_Month=12,Score_Amt=0.5,Invoice_No='FP1' where Material_ID = 'G1' and OutBase_No=@NewNo and OutList_No=@FList_No and OutInWare_No=@FInWare_No and ComUnit_ID='01'
 and Order_ID=(select max(Order_ID) from aOutMemo where Material_ID = 'G1' and OutList_No=@FList_No and OutInWare_No=@FInWare_No and OutBase_No=@NewNo and ComUnit_ID='01' ) end 