update bCarFix set SendCar_Man='赵六',CarCom_Name='张三',Client_IDF='C0009',CarCom_Abbr='WXM',GetCar_Man='',Car_Type='桑塔纳',Car_No='京A12345',Tel='13900000001',Mobile='13900000001',Car_Color='白',Post_Addr='北京路1号',GetCar_Date='2026-12-14',Recept_Man='接待甲',Check_Man='',Car_KM=0,Send_Man='',Work_Man='施工乙',UpCar_Date='2026-12-12',FixMode_ID=0,Engine_No='',VIN_No='',Live_Oil='',GoCar_Date='2026-12-12',Return_Date='2026-12-12',InnerFace='',ClientType_ID='01',Remark='it''s',FollowSlave='1000000000000000000000000000000001',IsCareWarn='N' where Fix_ID=1 and ComUnit_ID='01'
delete from bCarSubFix where ComUnit_ID='01' and Fix_ID=1
insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,IsConSign,Work_Fee,KeepFix_Period) values('01',1,1,'FW010001','换机油','师傅','','',1200,'')
insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,IsConSign,Work_Fee,KeepFix_Period) values('01',1,2,'FW010002','四轮定位','师傅','','',80,'')
insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,IsConSign,Work_Fee,KeepFix_Period) values('01',1,3,'FW010003','洗车','师傅','','',20,'')
update aOutMemo set Car_Type='桑塔纳',Car_No='京A12345',Car_KM=0 where Fix_No='WX261200001' and ComUnit_ID='01'
update aOutMemo set ClientType_ID='01',Client_ID2='C0009' where ComUnit_ID='01' and Fix_No='WX261200001'
update bSettle set Client_ID='C0009' where ComUnit_ID='01' and Fix_No='WX261200001'
