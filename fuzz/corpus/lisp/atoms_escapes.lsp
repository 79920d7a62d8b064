(strcat "a\"b" "\\" "\n\t\e\101") ; comment
;| block
 comment |;
(a . b) (1 . (2 3)) 1e20 2147483648 -.5 +7 1e
