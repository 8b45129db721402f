insert into cSelfDefKind(SelfDefKind_ID,SelfDefKind_Name) values(1,'促销商品');
insert into cSelfDefKind(SelfDefKind_ID,SelfDefKind_Name) values(2,'重点商品');
insert into cSelfDefKind(SelfDefKind_ID,SelfDefKind_Name) values(3,'政策商品');
insert into cSelfDefKind(SelfDefKind_ID,SelfDefKind_Name) values(4,'高利润商品');
insert into cSelfDefKind(SelfDefKind_ID,SelfDefKind_Name) values(5,'重点养护商品');
