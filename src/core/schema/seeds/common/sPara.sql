-- The one parameter row; PF1 is the goods word of the edition.
insert into sPara(PF1) values({GoodsWord});
