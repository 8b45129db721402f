 update aHold set OutH_Num=OutH_Num+5 where Material_ID='G1' and ComUnit_ID='01' and Hold_No='HT''1'
 update aHold set OutH_Num=OutH_Num+2 where Material_ID='G1' and ComUnit_ID='01' and Hold_No='HT''1'
 update aHold set OutH_Num=OutH_Num+3 where Material_ID='G2' and ComUnit_ID='01' and Hold_No='HT''1'
 if exists (select * from aHold where OutH_Num<Hold_Num and ComUnit_ID='01' and Hold_No='HT''1' )
  update aHold set Hold_State='G' where 1=1 and ComUnit_ID='01' and Hold_No='HT''1'
 else if exists (select * from aHold where OutH_Num>Hold_Num and ComUnit_ID='01' and Hold_No='HT''1' )
  update aHold set Hold_State='L' where 1=1 and ComUnit_ID='01' and Hold_No='HT''1'
 else
  update aHold set Hold_State='E' where 1=1 and ComUnit_ID='01' and Hold_No='HT''1'
 if (select sum(OutH_Num) from aHold where 1=1
 and ComUnit_ID='01' and Hold_No='HT''1' )=0 begin
 update aHold set Hold_State='N' where 1=1 and ComUnit_ID='01' and Hold_No='HT''1'
 update aOutMemo set Hold_No='' where ComUnit_ID='01' and OutBase_No=@NewNo end 