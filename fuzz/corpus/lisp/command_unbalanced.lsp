(command "line" (list 0 0) (quote (10 0)) "" pause)
((((((1)))))