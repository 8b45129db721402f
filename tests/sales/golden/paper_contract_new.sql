 update aPact set Deliver_Num=Deliver_Num+5 where Material_ID='G1' and ComUnit_ID='01' and Pact_No='HT''1'
 update aPact set Deliver_Date='2008-03-10' where Material_ID='G1' and Deliver_Date=''
 and ComUnit_ID='01' and Pact_No='HT''1'
 update aPact set Deliver_Num=Deliver_Num+2 where Material_ID='G1' and ComUnit_ID='01' and Pact_No='HT''1'
 update aPact set Deliver_Date='2008-03-10' where Material_ID='G1' and Deliver_Date=''
 and ComUnit_ID='01' and Pact_No='HT''1'
 update aPact set Deliver_Num=Deliver_Num+3 where Material_ID='G2' and ComUnit_ID='01' and Pact_No='HT''1'
 update aPact set Deliver_Date='2008-03-10' where Material_ID='G2' and Deliver_Date=''
 and ComUnit_ID='01' and Pact_No='HT''1'
 if exists (select * from aPact where Deliver_Num<Pact_Num and ComUnit_ID='01' and Pact_No='HT''1' )
  update aPact set Pact_State='G' where 1=1 and ComUnit_ID='01' and Pact_No='HT''1'
 else if exists (select * from aPact where Deliver_Num>Pact_Num and ComUnit_ID='01' and Pact_No='HT''1' )
  update aPact set Pact_State='L' where 1=1 and ComUnit_ID='01' and Pact_No='HT''1'
 else
  update aPact set Pact_State='E' where 1=1 and ComUnit_ID='01' and Pact_No='HT''1'
 if (select sum(Deliver_Num) from aPact where 1=1
 and ComUnit_ID='01' and Pact_No='HT''1' )=0 begin
 update aPact set Pact_State='N' where 1=1 and ComUnit_ID='01' and Pact_No='HT''1'
 update aOutMemo set Pact_No='' where ComUnit_ID='01' and OutBase_No=@NewNo end 