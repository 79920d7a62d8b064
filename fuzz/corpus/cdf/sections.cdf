[OTHER]
Title=1,2,3,4
no equals here
[ form ]
Project=1e308,1e308,-1e308,-1e308
[FORM]
Project=0,0,0,0
