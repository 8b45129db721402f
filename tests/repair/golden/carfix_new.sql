declare @NewNo varchar(11) select @NewNo=max(right(Fix_No,5))+1 from bCarFix with(TABLOCKX) where Fix_No like 'WX2612%' and ComUnit_ID = '01' if (@NewNo is NULL) select @NewNo='WX'+'2612'+'00001' else select @NewNo='WX'+'2612' +REPLICATE(0,5-len(@NewNo))+convert(varchar,@NewNo)
 if (@NewNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @NewNo
declare @YearNo varchar(15) select @YearNo=max(right(FixYear_No,6))+1 from bCarFix with(TABLOCKX) where ComUnit_ID = '01' and FixYear_No like '26%'
 if (@YearNo is NULL) select @YearNo='26-000001' else select @YearNo='26-'+REPLICATE(0,6-len(@YearNo))+convert(varchar,@YearNo)
 if (@YearNo is NULL) raiserror(N'单据编号的流水号已用完，请更改编号格式！', 16, 1) select @YearNo
declare @List_No int select @List_No=max(Fix_ID)+1 from bCarFix where ComUnit_ID='01'
 if (@List_No is NULL) select @List_No=1
insert into bCarFix(ComUnit_ID,Fix_ID,Fix_No,FixYear_No,Client_IDF,SendCar_Man,FixMode_ID,CarCom_Name,CarCom_Abbr,Car_Type,Car_No,Tel,Mobile,Car_Color,Post_Addr,GetCar_Date,Recept_Man,Check_Man,UpCar_Date,Remark,Fix_Item,Input_Date,Input_Man,Car_KM,Send_Man,Work_Man,CurState,ClientType_ID,GetCar_Man,InnerFace,Engine_No,VIN_No,Live_Oil,GoCar_Date,Return_Date,FollowSlave,IsCareWarn)
 values('01',@List_No,@NewNo,@YearNo,'C0001','王小明',0,'王小明','WXM','桑塔纳','京A12345','','13900000001','白','北京路1号','2026-12-14','接待甲','','2026-12-12','a'';drop table bCarFix;--','','2026-12-12 09:30:05','收银甲',0,'','施工乙','I','01','','','','','','2026-12-12','2026-12-12','1000000000000000000000000000000001','N')
delete from bCarSubFix where ComUnit_ID='01' and Fix_ID=@List_No
insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,IsConSign,Work_Fee,KeepFix_Period) values('01',@List_No,1,'FW0001','换机油','师傅','','',1200,'')
insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,IsConSign,Work_Fee,KeepFix_Period) values('01',@List_No,2,'FW0002','四轮定位','师傅','','',80,'')
