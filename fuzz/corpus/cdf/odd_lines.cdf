; comment
[FORM
Title = 1 , 2 , 3 , 4 
Title=5,6,7,8
[FORM]
Building=0x10,1e-320,2,3
