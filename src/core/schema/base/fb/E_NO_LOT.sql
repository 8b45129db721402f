CREATE EXCEPTION E_NO_LOT '出库找不到库存批次，也无法生成系统批次'
