-- System client types: company units mirrored as clients (00, 02, 04) and the two customer kinds.
insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr) values('00','本单位','BDW');
insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr) values('01','个人客户','GR');
insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr) values('02','下属单位','XS');
insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr) values('03','单位客户','DW');
insert into cClientType(ClientType_ID,ClientType_Name,ClientType_CAbbr) values('04','上级/平级单位','SJ');
