-- The super user; the initial password is empty.
insert into sOperator(Operator_ID,Operator_Name,Pwd) values('ADMIN','系统管理员','');
