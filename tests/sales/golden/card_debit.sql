update aClient set CardRemain_Amt=CardRemain_Amt-('60') where ComUnit_ID='01' and Client_ID='C1'
